#pragma once

#include "platform/Clipboard.h"

#include <QObject>

#include <cstdint>

class QClipboard;

namespace clipmara {

// The X11 CLIPBOARD selection through QClipboard. Each change Qt announces moves the counter and is
// read in a unit of work of its own; a read overtaken by a newer change is dropped. Our own write
// counts once, as the change replaceWithText returns.
//
// X11 hands a copy over one flavour at a time, and its owner can change between two requests. So a
// read takes every flavour at once, and a read during which the owner changed is withheld.
class QtClipboard final : public QObject, public Clipboard {
    Q_OBJECT
public:
    static constexpr const char* secretHintFormat = "x-kde-passwordManagerHint";

    explicit QtClipboard(QObject* parent = nullptr);

    std::int64_t changeCount() const override { return count; }
    const ClipboardSnapshot& snapshot() const override { return current; }
    void setChangeHandler(ChangeHandler handler) override { onChange = std::move(handler); }
    std::optional<std::int64_t> replaceWithText(std::string_view text, std::int64_t replaces) override;
    void handOver() override {}

private:
    void changed();
    void settle(ClipboardSnapshot read);
    ClipboardSnapshot read() const;
    // The X11 window that owns the selection; 0 where that cannot be asked.
    std::uint32_t owner() const;

    QClipboard* clipboard;
    ChangeHandler onChange;
    std::int64_t count = 0;
    ClipboardSnapshot current;
    bool writing = false;
    std::uint32_t selectionAtom = 0;
};

}  // namespace clipmara
