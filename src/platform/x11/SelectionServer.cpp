#include "platform/x11/SelectionServer.h"

#include <QTimer>

#include <array>
#include <cstdlib>

namespace clipmara {

namespace {

QByteArray latin1(const QByteArray& utf8)
{
    QByteArray out;
    for (const QChar c : QString::fromUtf8(utf8))
        out.append(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
    return out;
}

}  // namespace

SelectionServer::SelectionServer(XcbConnection& connection, std::chrono::milliseconds idleTimeout, QObject* parent)
    : QObject(parent),
      connection(connection),
      idleTimeout(idleTimeout)
{ }

SelectionServer::~SelectionServer() = default;

void SelectionServer::offer(QByteArray utf8, xcb_timestamp_t time)
{
    text = std::move(utf8);
    since = time;
}

bool SelectionServer::handle(const xcb_generic_event_t& event)
{
    const int type = event.response_type & 0x7f;
    if (type == XCB_SELECTION_REQUEST) {
        request(reinterpret_cast<const xcb_selection_request_event_t&>(event));
        return true;
    }
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (notify.state != XCB_PROPERTY_DELETE)
            return false;
        for (auto transfer = transfers.begin(); transfer != transfers.end(); ++transfer)
            if (transfer->requestor == notify.window && transfer->property == notify.atom) {
                sendNext(transfer);
                return true;
            }
        return false;
    }
    if (type == XCB_DESTROY_NOTIFY) {
        const auto& notify = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
        bool taken = false;
        for (auto transfer = transfers.begin(); transfer != transfers.end();) {
            auto current = transfer++;
            if (current->requestor == notify.window) {
                drop(current);
                taken = true;
            }
        }
        return taken;
    }
    return false;
}

void SelectionServer::request(const xcb_selection_request_event_t& request)
{
    // Obsolete requestors name no property: the target's name is used instead.
    const xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
    bool served = false;
    if (request.selection == connection.atom(XcbConnection::clipboard)) {
        if (request.target == connection.atom(XcbConnection::multiple) && request.property != XCB_ATOM_NONE) {
            convertMultiple(request.requestor, property);
            served = true;
        } else {
            served = convert(request.requestor, request.target, property, true);
        }
    }
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = served ? property : xcb_atom_t{XCB_ATOM_NONE};
    xcb_send_event(
        connection.get(), 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
    connection.flush();
}

bool SelectionServer::convert(xcb_window_t requestor, xcb_atom_t target, xcb_atom_t property, bool allowIncremental)
{
    using A = XcbConnection;
    xcb_connection_t* c = connection.get();
    if (target == connection.atom(A::targets)) {
        const std::array<xcb_atom_t, 8> served{connection.atom(A::targets), connection.atom(A::multiple),
            connection.atom(A::timestamp), connection.atom(A::utf8String), connection.atom(A::textPlainUtf8),
            connection.atom(A::textPlain), XCB_ATOM_STRING, connection.atom(A::text)};
        xcb_change_property(
            c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32, served.size(), served.data());
        return true;
    }
    if (target == connection.atom(A::timestamp)) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1, &since);
        return true;
    }
    xcb_atom_t type = target;
    QByteArray bytes = text;
    if (target == connection.atom(A::utf8String) || target == connection.atom(A::text))
        type = connection.atom(A::utf8String);
    else if (target == XCB_ATOM_STRING)
        bytes = latin1(text);
    else if (target != connection.atom(A::textPlainUtf8) && target != connection.atom(A::textPlain))
        return false;

    if (static_cast<std::size_t>(bytes.size()) <= connection.maximumChunk()) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, type, 8,
            static_cast<std::uint32_t>(bytes.size()), bytes.constData());
        return true;
    }
    if (!allowIncremental)
        return false;
    // Too large for one property: announce the size and hand the text over a piece at a time, each
    // after the requestor deleted the previous one.
    watch(requestor, true);
    const std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, connection.atom(A::incr), 32, 1, &size);
    auto* idle = new QTimer(this);
    idle->setSingleShot(true);
    transfers.push_back(Transfer{requestor, property, type, std::move(bytes), 0, false, idle});
    connect(idle, &QTimer::timeout, this, [this, idle] {
        for (auto each = transfers.begin(); each != transfers.end(); ++each)
            if (each->idle == idle)
                return drop(each);
    });
    idle->start(idleTimeout);
    return true;
}

void SelectionServer::convertMultiple(xcb_window_t requestor, xcb_atom_t property)
{
    xcb_connection_t* c = connection.get();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, requestor, property, connection.atom(XcbConnection::atomPair), 0, 1024), nullptr);
    if (!reply)
        return;
    auto* pairs = static_cast<xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i + 1 < count; i += 2)
        if (!convert(requestor, pairs[i], pairs[i + 1], false))
            pairs[i + 1] = XCB_ATOM_NONE;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, requestor, property, connection.atom(XcbConnection::atomPair), 32,
        static_cast<std::uint32_t>(count), pairs);
    std::free(reply);
}

void SelectionServer::sendNext(std::list<Transfer>::iterator transfer)
{
    if (transfer->ending)
        return drop(transfer);
    const qsizetype piece =
        std::min<qsizetype>(static_cast<qsizetype>(connection.maximumChunk()), transfer->bytes.size() - transfer->sent);
    // The last piece is empty: it tells the requestor the text is whole.
    xcb_change_property(connection.get(), XCB_PROP_MODE_REPLACE, transfer->requestor, transfer->property,
        transfer->type, 8, static_cast<std::uint32_t>(piece), transfer->bytes.constData() + transfer->sent);
    transfer->sent += piece;
    transfer->ending = piece == 0;
    transfer->idle->start(idleTimeout);
    connection.flush();
}

void SelectionServer::drop(std::list<Transfer>::iterator transfer)
{
    const xcb_window_t requestor = transfer->requestor;
    transfer->idle->deleteLater();
    transfers.erase(transfer);
    watch(requestor, false);
    connection.flush();
    if (transfers.empty() && onIdle)
        onIdle();
}

void SelectionServer::watch(xcb_window_t requestor, bool on)
{
    if (!on)
        for (const Transfer& transfer : transfers)
            if (transfer.requestor == requestor)
                return;
    const std::uint32_t mask =
        on ? XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY : XCB_EVENT_MASK_NO_EVENT;
    xcb_change_window_attributes(connection.get(), requestor, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace clipmara
