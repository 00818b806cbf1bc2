#pragma once

#include "platform/Clipboard.h"

#include <QObject>

class QClipboard;
class QMimeData;

namespace clipmara {

// The X11 CLIPBOARD selection through QClipboard. The counter grows when another program takes
// the clipboard and on each of our own writes; the change notification of our own ownership is
// not counted again, so a write-back can never look like a new copy.
class QtClipboard final : public QObject, public Clipboard {
    Q_OBJECT
public:
    static constexpr const char* secretHintFormat = "x-kde-passwordManagerHint";

    explicit QtClipboard(QObject* parent = nullptr);

    std::int64_t changeCount() const override { return count; }
    std::optional<std::string> text() const override;
    std::optional<std::string> html() const override;
    bool hasContent() const override;
    bool isSecret() const override;
    void replaceWithText(std::string_view text) override;

private:
    void changed();
    const QMimeData* data() const;

    QClipboard* clipboard;
    std::int64_t count = 0;
};

}  // namespace clipmara
