#pragma once

#include "ports/Clipboard.h"
#include "platform/x11/SelectionReader.h"
#include "platform/x11/SelectionServer.h"
#include "platform/x11/XcbConnection.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <memory>

class QTimer;

namespace clipmara {

// The X11 CLIPBOARD selection on a connection of Clipmara's own. XFixes announces each new owner;
// the counter moves at once and the change is read in the event loop, a newer change dropping the
// read of an older one. Our writes take the selection with the time of the change they replace, so
// the X server itself refuses them once another program has copied since; the owner event that
// echoes such a write confirms it and is not counted again.
class X11Clipboard final : public QObject, public Clipboard {
    Q_OBJECT
public:
    // Connected and watching, or nothing (with the reason).
    static std::unique_ptr<X11Clipboard> connect(std::string& failure, SelectionReader::Limits limits = {});
    ~X11Clipboard() override;

    std::int64_t changeCount() const override { return count; }
    const ClipboardSnapshot& snapshot() const override { return current; }
    void setChangeHandler(ChangeHandler handler) override { onChange = std::move(handler); }
    std::optional<std::int64_t> replaceWithText(std::string_view text, std::int64_t replaces) override;
    void handOver() override;

    // Whether changes are announced (XFixes) rather than looked for twice a second.
    bool notifies() const { return connection->xfixesEvent().has_value(); }

private:
    struct Write {
        unsigned int sequence;  // of the SetSelectionOwner request
        std::int64_t change;
        QByteArray text;
    };

    X11Clipboard(std::unique_ptr<XcbConnection> connection, SelectionReader::Limits limits);
    void event(const xcb_generic_event_t& event);
    void ownerChanged(xcb_window_t owner, xcb_timestamp_t time, unsigned int sequence);
    void readChange(xcb_window_t owner, xcb_timestamp_t time, bool announce);
    void settle(ClipboardSnapshot read, bool announce);
    void pollOwner();
    xcb_window_t owner() const;
    bool saveToManager(int timeoutMilliseconds);

    std::unique_ptr<XcbConnection> connection;
    SelectionReader* reader;
    SelectionServer* server;
    QTimer* ownerPoll = nullptr;
    ChangeHandler onChange;
    ClipboardSnapshot current;
    std::int64_t count = 0;
    xcb_timestamp_t changeTime = XCB_CURRENT_TIME;  // when the selection took its present owner
    xcb_window_t lastOwner = XCB_WINDOW_NONE;       // as last seen by the fallback poll
    std::deque<Write> unechoed;
    bool owning = false;  // the last change announced is our own
};

}  // namespace clipmara
