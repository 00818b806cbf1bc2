#pragma once

#include "ports/Clipboard.h"
#include "platform/clipboard/ClipboardPublisher.h"
#include "platform/x11/SelectionReader.h"

#include <QObject>

#include <memory>
#include <string>

class QThread;

namespace clipmara {

class X11Selection;
class XcbConnection;

// The X11 clipboard for the interface's thread: the selection is watched, read and served in a
// thread of its own (X11Selection), and each change read whole is posted here, where the handler
// runs. Writes and the hand-over wait for that thread, which never waits for another program.
class X11Clipboard final : public QObject, public Clipboard {
    Q_OBJECT
public:
    // Connected and watching, or nothing (with the reason).
    static std::unique_ptr<X11Clipboard> connect(std::string& failure, SelectionReader::Limits limits = {});
    ~X11Clipboard() override;

    std::int64_t changeCount() const override;
    const ClipboardSnapshot& snapshot() const override { return publisher.snapshot(); }
    bool tellsSource() const override { return true; }
    void setChangeHandler(ChangeHandler handler) override { publisher.setChangeHandler(std::move(handler)); }
    std::optional<std::int64_t> replaceWithText(std::string_view text, std::int64_t replaces) override;
    void handOver() override;

private:
    X11Clipboard(std::unique_ptr<XcbConnection> connection, SelectionReader::Limits limits);

    ClipboardPublisher publisher;
    QThread* thread;
    X11Selection* selection;  // lives in `thread`, which deletes it when it ends
};

}  // namespace clipmara
