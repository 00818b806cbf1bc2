#include "platform/x11/X11PasteTarget.h"

#include "platform/linux/PasteKeys.h"
#include "platform/x11/X11ActiveWindow.h"
#include "platform/x11/X11.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace clipmara {

namespace {

constexpr std::uint32_t keysymV = 0x0076;
constexpr std::uint32_t keysymControlL = 0xffe3;
constexpr std::uint32_t keysymShiftL = 0xffe1;
constexpr int pollMilliseconds = 20;
// Two seconds for the window manager to activate the window and the user to let go of Shift.
constexpr int maxAttempts = 100;
constexpr std::uint16_t heldModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

bool ownWindow(xcb_window_t window)
{
    const auto windows = QGuiApplication::allWindows();
    for (const QWindow* own : windows)
        if (own->handle() && own->winId() == window)
            return true;
    return false;
}

// The instance and class names of WM_CLASS; empty when the window has gone.
std::optional<std::array<std::string, 2>> windowClass(xcb_connection_t* connection, xcb_window_t window)
{
    const X11::ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr));
    if (!reply)
        return std::nullopt;
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const std::string value(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    const std::size_t split = value.find('\0');
    std::array<std::string, 2> names{value.substr(0, split), std::string()};
    if (split != std::string::npos)
        names[1] = value.substr(split + 1, value.find('\0', split + 1) - split - 1);
    return names;
}

bool windowExists(xcb_connection_t* connection, xcb_window_t window)
{
    const X11::ReplyPointer<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return reply != nullptr;
}

void activate(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = X11::atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;  // a request from a pager: the user asked for it, no focus stealing prevention
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, X11::root(connection),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

bool modifiersHeld(xcb_connection_t* connection)
{
    const X11::ReplyPointer<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, X11::root(connection)), nullptr));
    return reply && (reply->mask & heldModifiers) != 0;
}

bool hasXTest(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_test_id);
    return extension && extension->present;
}

void fakeKey(xcb_connection_t* connection, std::uint8_t type, std::uint8_t keycode)
{
    xcb_test_fake_input(connection, type, keycode, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
}

}  // namespace

X11PasteTarget::X11PasteTarget(X11ActiveWindow& activeWindow) : activeWindow(activeWindow)
{
    poll.setInterval(pollMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, &poll, [this] { sendWhenActive(); });
    // In a Wayland session the window the user came from is most likely one X11 cannot see; an old
    // X11 window must not receive the paste instead.
    if (!X11::connection() || !activeWindow.watching() || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    following = true;
    subscription = activeWindow.changes().subscribe([this] { noteActive(); });
    noteActive();
}

X11PasteTarget::~X11PasteTarget()
{
    if (following)
        activeWindow.changes().unsubscribe(subscription);
}

void X11PasteTarget::noteActive()
{
    if (!following)
        return;
    const xcb_window_t active = activeWindow.window();
    // Our own windows (the menu, a panel, the history) are no place to paste into.
    if (active != XCB_WINDOW_NONE && !ownWindow(active))
        lastOther = active;
}

bool X11PasteTarget::canPaste() const
{
    xcb_connection_t* connection = X11::connection();
    return connection && following && hasXTest(connection);
}

void X11PasteTarget::remember()
{
    noteActive();
    remembered = lastOther;
}

bool X11PasteTarget::paste()
{
    xcb_connection_t* connection = X11::connection();
    if (!connection || !following || !remembered || !hasXTest(connection) || !windowExists(connection, *remembered))
        return false;
    for (const std::uint32_t keysym : {keysymV, keysymControlL, keysymShiftL})
        if (!X11::keycodeOf(connection, keysym))
            return false;
    const auto names = windowClass(connection, *remembered);
    terminal = names && PasteKeys::forWindowClass((*names)[0], (*names)[1]) == PasteKeys::Chord::ctrlShiftV;
    pending = *remembered;
    attempts = 0;
    // After the caller has hidden its window, so the window manager does not give the focus back to it.
    QTimer::singleShot(0, &poll, [this] {
        if (xcb_connection_t* now = X11::connection()) {
            activate(now, pending);
            poll.start();
        }
    });
    return true;
}

void X11PasteTarget::sendWhenActive()
{
    xcb_connection_t* connection = X11::connection();
    if (!connection) {
        poll.stop();
        return;
    }
    const bool active = X11::activeWindow(connection) == pending;
    ++attempts;
    if (!(active && !modifiersHeld(connection)) && attempts < maxAttempts)
        return;
    poll.stop();
    // Keys typed into whatever else has the focus would do harm: only into the window itself.
    if (!active)
        return;
    const std::uint8_t control = *X11::keycodeOf(connection, keysymControlL);
    const std::uint8_t shift = *X11::keycodeOf(connection, keysymShiftL);
    const std::uint8_t v = *X11::keycodeOf(connection, keysymV);
    fakeKey(connection, XCB_KEY_PRESS, control);
    if (terminal)
        fakeKey(connection, XCB_KEY_PRESS, shift);
    fakeKey(connection, XCB_KEY_PRESS, v);
    fakeKey(connection, XCB_KEY_RELEASE, v);
    if (terminal)
        fakeKey(connection, XCB_KEY_RELEASE, shift);
    fakeKey(connection, XCB_KEY_RELEASE, control);
    xcb_flush(connection);
}

}  // namespace clipmara
