#pragma once

#include "ports/Clipboard.h"
#include "platform/clipboard/ClipboardPublisher.h"
#include "platform/x11/OwnerIdentity.h"
#include "platform/x11/SelectionReader.h"
#include "platform/x11/SelectionServer.h"
#include "platform/x11/XcbConnection.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <deque>
#include <memory>

class QTimer;

namespace clipmara {

// The X11 CLIPBOARD selection on a connection of Clipmara's own, run in a thread of its own so that
// a busy interface delays no read. XFixes announces each new owner; the counter moves at once and
// the change is read in this thread's event loop, a newer change dropping the read of an older one.
// Our writes take the selection with the time of the change they replace, so the X server itself
// refuses them once another program has copied since; each write is confirmed before it counts, and
// the owner event that echoes it is not counted again. Each change read carries the program that
// owns the selection, looked up as the read starts.
class X11Selection final : public QObject {
    Q_OBJECT
public:
    // Each change read whole goes to `publisher`, from this object's thread.
    X11Selection(
        std::unique_ptr<XcbConnection> connection, SelectionReader::Limits limits, ClipboardPublisher& publisher);
    ~X11Selection() override;

    // Starts watching and reads what is there now; returns the change that content belongs to. In
    // this object's thread, as is everything below but changeCount().
    std::int64_t start();
    // From any thread.
    std::int64_t changeCount() const { return count.load(); }
    std::optional<std::int64_t> replaceWithText(std::string_view text, std::int64_t replaces);
    void handOver();

private:
    struct Write {
        unsigned int sequence;  // of the SetSelectionOwner request
        std::int64_t change;
        QByteArray text;
    };

    void handle(const xcb_generic_event_t& event);
    void ownerChanged(xcb_window_t owner, xcb_timestamp_t time, unsigned int sequence);
    void readChange(xcb_window_t owner, xcb_timestamp_t time);
    void pollOwner();
    xcb_window_t owner() const;
    bool saveToManager(int timeoutMilliseconds);

    std::unique_ptr<XcbConnection> connection;
    SelectionReader* reader;
    SelectionServer* server;
    OwnerIdentity identity;
    QTimer* ownerPoll = nullptr;
    ClipboardPublisher& publisher;
    std::atomic<std::int64_t> count = 0;
    xcb_timestamp_t changeTime = XCB_CURRENT_TIME;  // when the selection took its present owner
    xcb_window_t lastOwner = XCB_WINDOW_NONE;  // as last seen by the fallback poll
    std::deque<Write> unechoed;
    bool owning = false;  // the last change announced is our own
};

}  // namespace clipmara
