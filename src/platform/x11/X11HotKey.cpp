#include "platform/x11/X11HotKey.h"

#include "platform/x11/X11.h"
#include "platform/x11/KeySymbols.h"

#include <QGuiApplication>

#include <optional>

namespace clipmara {

namespace {

constexpr std::uint16_t locks = KeySymbols::lockMask | KeySymbols::numLockMask | KeySymbols::scrollLockMask;

}  // namespace

X11HotKey::X11HotKey(const QKeySequence& keys, QObject* parent) : QObject(parent)
{
    xcb_connection_t* connection = X11::connection();
    if (!connection)
        return;
    const auto key = keys.isEmpty() ? std::nullopt : KeySymbols::fromQt(keys[0]);
    const auto code = key ? X11::keycodeOf(connection, key->keysym) : std::nullopt;
    if (!code) {
        state = Status::invalid;
        return;
    }
    keycode = *code;
    modifiers = key->modifiers;
    const xcb_window_t root = X11::root(connection);
    state = Status::grabbed;
    for (std::uint16_t extra = 0; extra <= locks; ++extra) {
        if ((extra & ~locks) != 0)
            continue;
        const std::uint16_t mask = modifiers | extra;
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection, 1, root, mask, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (const X11::ReplyPointer<xcb_generic_error_t> error(xcb_request_check(connection, cookie)); error) {
            state = Status::taken;
            break;
        }
        grabbedMasks.push_back(mask);
    }
    if (state != Status::grabbed) {
        ungrab();
        return;
    }
    qGuiApp->installNativeEventFilter(this);
}

X11HotKey::~X11HotKey()
{
    if (state == Status::grabbed && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
    ungrab();
}

void X11HotKey::ungrab()
{
    xcb_connection_t* connection = X11::connection();
    if (!connection || grabbedMasks.empty())
        return;
    const xcb_window_t root = X11::root(connection);
    for (const std::uint16_t mask : grabbedMasks)
        xcb_ungrab_key(connection, keycode, root, mask);
    xcb_flush(connection);
    grabbedMasks.clear();
}

bool X11HotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (press->detail != keycode || (press->state & ~locks & 0xff) != modifiers)
        return false;
    // Handled after this event, outside the native event dispatch. Qt still sees the event, so
    // its user time is the press's and the window opened for it may take the focus.
    if (type == XCB_KEY_PRESS)
        QMetaObject::invokeMethod(this, &X11HotKey::activated, Qt::QueuedConnection);
    return false;
}

}  // namespace clipmara
