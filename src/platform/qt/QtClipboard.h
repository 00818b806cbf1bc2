#pragma once

#include "platform/Clipboard.h"

#include <QObject>

#include <cstdint>

class QClipboard;
class QMimeData;

namespace clipmara {

// The X11 CLIPBOARD selection through QClipboard. The counter grows when another program takes
// the clipboard and on each of our own writes; the change notification of our own ownership is
// not counted again, so a write-back can never look like a new copy.
//
// X11 hands a copy over one flavour at a time, and its owner can change between two requests. So
// the first read after a change takes every flavour at once, and a read during which the owner
// changed counts as unreadable (no copy at all): the new owner's change is read at the next poll.
class QtClipboard final : public QObject, public Clipboard {
    Q_OBJECT
public:
    static constexpr const char* secretHintFormat = "x-kde-passwordManagerHint";

    explicit QtClipboard(QObject* parent = nullptr);

    std::int64_t changeCount() const override { return count; }
    std::optional<std::string> text() const override { return current().text; }
    std::optional<std::string> html() const override { return current().html; }
    bool hasContent() const override { return current().hasContent; }
    bool isSecret() const override { return current().withheld; }
    void replaceWithText(std::string_view text) override;

private:
    struct Snapshot {
        std::int64_t count = -1;
        bool withheld = false;  // secret, or torn by a change of owner while it was read
        bool hasContent = false;
        std::optional<std::string> text;
        std::optional<std::string> html;
    };

    void changed();
    const Snapshot& current() const;
    Snapshot read() const;
    // The X11 window that owns the selection; 0 where that cannot be asked.
    std::uint32_t owner() const;

    QClipboard* clipboard;
    std::int64_t count = 0;
    mutable Snapshot snapshot;
    std::uint32_t selectionAtom = 0;
};

}  // namespace clipmara
