#include "platform/x11/XcbConnection.h"

#include <QSocketNotifier>
#include <QTimer>

#include <xcb/res.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cstdlib>
#include <poll.h>

namespace clipmara {

namespace {

constexpr std::array<const char*, XcbConnection::atomCount> atomNameTable{"CLIPBOARD", "TARGETS", "MULTIPLE",
    "TIMESTAMP", "INCR", "ATOM_PAIR", "UTF8_STRING", "COMPOUND_TEXT", "TEXT", "text/plain", "text/plain;charset=utf-8",
    "text/html", "x-kde-passwordManagerHint", "text/uri-list", "x-special/gnome-copied-files", "CLIPBOARD_MANAGER",
    "SAVE_TARGETS", "INTEGER", "CLIPMARA_TIME", "WM_CLIENT_LEADER", "_NET_WM_PID", "_NET_CLIENT_LIST",
    "CLIPMARA_TRANSFER_0", "CLIPMARA_TRANSFER_1", "CLIPMARA_TRANSFER_2", "CLIPMARA_TRANSFER_3", "CLIPMARA_TRANSFER_4",
    "CLIPMARA_TRANSFER_5", "CLIPMARA_TRANSFER_6", "CLIPMARA_TRANSFER_7"};

constexpr std::size_t rememberedNames = 4096;

using EventPointer = std::unique_ptr<xcb_generic_event_t, void (*)(void*)>;

// xcb allocates events with malloc, hence std::free; a null event gives an empty pointer.
EventPointer owned(xcb_generic_event_t* event)
{
    return EventPointer(event, std::free);
}

}  // namespace

std::unique_ptr<XcbConnection> XcbConnection::open(std::string& failure)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        failure = "cannot open the X display";
        return nullptr;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // Unmapped and input-only: it exists to own selections and receive their properties.
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, -1, -1, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    auto result = std::unique_ptr<XcbConnection>(new XcbConnection(connection, window));

    std::array<xcb_intern_atom_cookie_t, atomCount> cookies;
    for (int i = 0; i < atomCount; ++i)
        cookies[i] = xcb_intern_atom(connection, 0,
            static_cast<std::uint16_t>(std::char_traits<char>::length(atomNameTable[i])), atomNameTable[i]);
    for (int i = 0; i < atomCount; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        if (!reply) {
            failure = "the X server refused to name the clipboard's atoms";
            return nullptr;
        }
        result->atoms[i] = reply->atom;
        std::free(reply);
    }

    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (extension && extension->present) {
        xcb_xfixes_query_version_reply_t* version = xcb_xfixes_query_version_reply(connection,
            xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr);
        if (version && version->major_version >= 1 && !std::getenv("CLIPMARA_X11_NO_XFIXES"))
            result->xfixesFirstEvent = extension->first_event;
        std::free(version);
    }
    const xcb_query_extension_reply_t* resources = xcb_get_extension_data(connection, &xcb_res_id);
    if (resources && resources->present) {
        xcb_res_query_version_reply_t* version =
            xcb_res_query_version_reply(connection, xcb_res_query_version(connection, 1, 2), nullptr);
        result->clientProcesses =
            version && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
        std::free(version);
    }
    // Leave room for the request header: a property chunk never exceeds one request.
    const std::size_t maximumRequest = static_cast<std::size_t>(xcb_get_maximum_request_length(connection)) * 4;
    result->chunk = std::clamp<std::size_t>(maximumRequest / 2, 4096, std::size_t{256} * 1024);
    if (xcb_connection_has_error(connection)) {
        failure = "the X connection broke while starting";
        return nullptr;
    }
    return result;
}

XcbConnection::XcbConnection(xcb_connection_t* connection, xcb_window_t window)
    : connection(connection),
      ownWindow(window)
{
    notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &XcbConnection::dispatch);
}

XcbConnection::~XcbConnection()
{
    xcb_disconnect(connection);
}

bool XcbConnection::broken() const
{
    return xcb_connection_has_error(connection) != 0;
}

std::vector<std::string> XcbConnection::atomNames(const std::vector<xcb_atom_t>& wanted)
{
    std::vector<std::string> result(wanted.size());
    std::vector<std::pair<std::size_t, xcb_get_atom_name_cookie_t>> asked;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (wanted[i] == XCB_ATOM_NONE)
            continue;
        if (const auto here = std::find(atoms.begin(), atoms.end(), wanted[i]); here != atoms.end())
            result[i] = atomNameTable[static_cast<std::size_t>(here - atoms.begin())];
        else if (wanted[i] == XCB_ATOM_STRING)
            result[i] = "STRING";
        else if (const auto known = names.find(wanted[i]); known != names.end())
            result[i] = known->second;
        else
            asked.emplace_back(i, xcb_get_atom_name(connection, wanted[i]));
    }
    // Any program can list atoms never seen before, by the hundred thousand: the memory of names is
    // bounded, and forgets everything when a listing would overflow it (the usual names come back
    // with the next copy).
    if (names.size() + asked.size() > rememberedNames)
        names.clear();
    const bool remember = asked.size() <= rememberedNames;
    for (const auto& [i, cookie] : asked) {
        xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(connection, cookie, nullptr);
        if (reply)
            result[i].assign(
                xcb_get_atom_name_name(reply), static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
        std::free(reply);
        if (remember)
            names.emplace(wanted[i], result[i]);
    }
    if (!asked.empty())
        flush();
    return result;
}

bool XcbConnection::isNamedHere(xcb_atom_t atom) const
{
    return atom == XCB_ATOM_STRING || std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

void XcbConnection::setEventHandler(std::function<void(const xcb_generic_event_t&)> eventHandler)
{
    handler = std::move(eventHandler);
}

void XcbConnection::flush()
{
    xcb_flush(connection);
    // A reply wait may have read events off the socket into xcb's queue, where the notifier cannot
    // see them: hand them out from the event loop.
    if (!drainPosted && !dispatching) {
        // Several flushes before the event loop runs share one drain. During dispatch() none is
        // posted, since its loop empties the queue anyway.
        drainPosted = true;
        QTimer::singleShot(0, this, [this] {
            drainPosted = false;
            dispatch();
        });
    }
}

xcb_timestamp_t XcbConnection::serverTime()
{
    xcb_change_property(
        connection, XCB_PROP_MODE_APPEND, ownWindow, atoms[serverTimeProperty], XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_flush(connection);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && property->window == ownWindow &&
            property->atom == atoms[serverTimeProperty]) {
            const xcb_timestamp_t time = property->time;
            std::free(event);
            flush();
            return time;
        }
        deferred.push_back(owned(event));
    }
    return XCB_CURRENT_TIME;
}

bool XcbConnection::awaitServerTime(xcb_timestamp_t time)
{
    // The pauses alone add up to 16 ms (64 times 250 µs), with a server round trip on top of each.
    constexpr int attempts = 64;
    for (int attempt = 0; attempt < attempts && !broken(); ++attempt) {
        // Server times wrap after 49 days: compared as the X server compares them.
        if (static_cast<std::int32_t>(serverTime() - time) >= 0)
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return false;
}

std::unique_ptr<xcb_generic_event_t, void (*)(void*)> XcbConnection::waitForEvent(int timeoutMilliseconds)
{
    // Deferred events are older than anything still in xcb's queue, so they come first.
    if (!deferred.empty()) {
        EventPointer event = std::move(deferred.front());
        deferred.pop_front();
        return event;
    }
    // Events already read off the socket would not wake poll(), so the queue is checked before
    // sleeping.
    if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(connection))
        return owned(queued);
    xcb_flush(connection);
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    // A negative timeout would make poll() wait forever; it is treated as zero.
    const int ready = ::poll(&descriptor, 1, std::max(timeoutMilliseconds, 0));
    if (ready <= 0)
        return owned(nullptr);
    // May be null before the time is up: the socket also becomes readable for replies and for part
    // of an event.
    return owned(xcb_poll_for_event(connection));
}

void XcbConnection::dispatch()
{
    // A handler may end up here again; the outer loop goes on to take whatever is waiting, so
    // events are never handled nested.
    if (dispatching)
        return;
    dispatching = true;
    for (;;) {
        EventPointer event = owned(nullptr);
        // Checked again on every turn, because a handler that calls serverTime() can defer more
        // events.
        if (!deferred.empty()) {
            event = std::move(deferred.front());
            deferred.pop_front();
        } else {
            event = owned(xcb_poll_for_event(connection));
        }
        if (!event)
            break;
        if (handler)
            handler(*event);
    }
    // Sends the requests that handlers queued without flushing.
    xcb_flush(connection);
    dispatching = false;
    if (broken() && notifier->isEnabled()) {
        // Disabling the notifier stops wake-ups from the dead socket and also records that
        // onBroken has had its one call.
        notifier->setEnabled(false);
        if (onBroken)
            onBroken();
    }
}

}  // namespace clipmara
