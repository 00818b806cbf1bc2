#pragma once

#include "platform/x11/XcbConnection.h"

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <functional>
#include <list>

class QTimer;

namespace clipmara {

// Serves one text on the CLIPBOARD selection while we own it: to any number of requestors at once,
// whole when it fits one property and by INCR otherwise, under every usual text name. A requestor
// that takes nothing for the idle timeout, or whose window goes, is given up on; one that reads
// slowly gets every byte, however long that takes.
class SelectionServer final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultIdleTimeout{10000};

    explicit SelectionServer(XcbConnection& connection, std::chrono::milliseconds idleTimeout = defaultIdleTimeout,
        QObject* parent = nullptr);
    ~SelectionServer() override;

    // What requests are answered with from now on (UTF-8), owned since `time`.
    void offer(QByteArray text, xcb_timestamp_t since);
    const QByteArray& offered() const { return text; }
    // Takes the events that belong to serving; false for any other.
    bool handle(const xcb_generic_event_t& event);
    // Transfers still under way.
    bool busy() const { return !transfers.empty(); }
    // Called when the last transfer under way ended.
    std::function<void()> onIdle;

private:
    struct Transfer {
        xcb_window_t requestor;
        xcb_atom_t property;
        xcb_atom_t type;
        QByteArray bytes;
        qsizetype sent = 0;
        bool ending = false;
        QTimer* idle;
    };

    void request(const xcb_selection_request_event_t& request);
    // Writes `target` into `property` on `requestor`; false when the target is not one we serve.
    bool convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property, bool allowIncremental);
    void convertMultiple(xcb_window_t requestor, xcb_atom_t property);
    void sendNext(std::list<Transfer>::iterator transfer);
    void drop(std::list<Transfer>::iterator transfer);
    void watch(xcb_window_t requestor, bool on);

    XcbConnection& connection;
    std::chrono::milliseconds idleTimeout;
    QByteArray text;
    xcb_timestamp_t since = XCB_CURRENT_TIME;
    std::list<Transfer> transfers;
};

}  // namespace clipmara
