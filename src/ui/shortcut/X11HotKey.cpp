#include "ui/shortcut/X11HotKey.h"

#include "ui/common/X11.h"
#include "ui/shortcut/KeySymbols.h"

#include <QGuiApplication>

#include <optional>

namespace clipmara {

namespace {

// The first keycode that produces the keysym (unshifted or shifted).
std::optional<std::uint8_t> keycodeOf(xcb_connection_t* connection, std::uint32_t keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const X11::ReplyPointer<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)), nullptr));
    if (!mapping || mapping->keysyms_per_keycode == 0)
        return std::nullopt;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (int column = 0; column < std::min(perKey, 2); ++column)
        for (int code = 0; code < count; ++code)
            if (syms[code * perKey + column] == keysym)
                return static_cast<std::uint8_t>(setup->min_keycode + code);
    return std::nullopt;
}

constexpr std::uint16_t locks = KeySymbols::lockMask | KeySymbols::numLockMask | KeySymbols::scrollLockMask;

}  // namespace

X11HotKey::X11HotKey(const QKeySequence& keys, QObject* parent) : QObject(parent)
{
    xcb_connection_t* connection = X11::connection();
    if (!connection)
        return;
    const auto key = keys.isEmpty() ? std::nullopt : KeySymbols::fromQt(keys[0]);
    const auto code = key ? keycodeOf(connection, key->keysym) : std::nullopt;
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
    // Ungrab requests wait in the connection's buffer until they are flushed.
    xcb_flush(connection);
    grabbedMasks.clear();
}

bool X11HotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client.
    const std::uint8_t type = event->response_type & 0x7f;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // Lock bits, and the button and layout bits above 0xff, are dropped first: Ctrl+Alt+V with Num
    // Lock on arrives as 0x1c and compares as 0x0c.
    if (press->detail != keycode || (press->state & ~locks & 0xff) != modifiers)
        return false;
    // Handled after this event, outside the native event dispatch. Qt still sees the event, so
    // its user time is the press's and the window opened for it may take the focus.
    if (type == XCB_KEY_PRESS)
        QMetaObject::invokeMethod(this, &X11HotKey::activated, Qt::QueuedConnection);
    return false;
}

}  // namespace clipmara
