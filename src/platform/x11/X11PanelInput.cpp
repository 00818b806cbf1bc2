#include "platform/x11/X11PanelInput.h"

#include "base/Log.h"
#include "platform/x11/X11.h"
#include "platform/x11/KeySymbols.h"

#include <QSocketNotifier>

#include <xcb/xinput.h>

#include <algorithm>
#include <cstdlib>

namespace clipmara {

namespace {

constexpr std::uint32_t escapeKeysym = 0xff1b;
constexpr std::uint32_t returnKeysym = 0xff0d;
constexpr std::uint32_t keypadEnterKeysym = 0xff8d;
constexpr std::uint16_t locks = KeySymbols::lockMask | KeySymbols::numLockMask | KeySymbols::scrollLockMask;

// Buttons 4 to 7 are the wheel: scrolling elsewhere is no click.
bool isClick(std::uint32_t button)
{
    return button <= 3 || button >= 8;
}

void tell(const std::function<void()>& handler)
{
    if (handler)
        handler();
}

}  // namespace

X11PanelInput::X11PanelInput(QObject* parent) : QObject(parent)
{
    // Only where Qt itself speaks X11; the same display, another connection.
    if (!X11::connection())
        return;
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(own)) {
        xcb_disconnect(own);
        return;
    }
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(own, &xcb_input_id);
    const X11::ReplyPointer<xcb_input_xi_query_version_reply_t> version(extension && extension->present
            ? xcb_input_xi_query_version_reply(own, xcb_input_xi_query_version(own, 2, 2), nullptr)
            : nullptr);
    if (!version || version->major_version < 2 || (version->major_version == 2 && version->minor_version < 2)) {
        Log::warning(Log::Area::desktop, "no XInput 2.2: Escape and clicks elsewhere do not close the panel");
        xcb_disconnect(own);
        return;
    }
    connection = own;
    inputOpcode = extension->major_opcode;
    root = X11::root(connection);
    const X11::ReplyPointer<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(connection, xcb_get_modifier_mapping(connection), nullptr));
    if (modifiers) {
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(modifiers.get());
        const int length = xcb_get_modifier_mapping_keycodes_length(modifiers.get());
        for (int index = 0; index < length; ++index)
            if (codes[index] != 0)
                modifierKeys.push_back(codes[index]);
    }
    notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &X11PanelInput::drain);
}

X11PanelInput::~X11PanelInput()
{
    if (!connection)
        return;
    disarm();
    delete notifier;
    xcb_disconnect(connection);
}

void X11PanelInput::arm()
{
    if (!connection || isArmed)
        return;
    isArmed = true;
    escapeGrabs = grab(escapeKeysym);
    select(true);
    // Waiting for the grabs' answers may have queued events the notifier will not announce.
    QMetaObject::invokeMethod(this, &X11PanelInput::drain, Qt::QueuedConnection);
}

void X11PanelInput::disarm()
{
    if (!connection || !isArmed)
        return;
    isArmed = false;
    ungrab(escapeGrabs);
    ungrab(returnGrabs);
    select(false);
    xcb_flush(connection);
}

void X11PanelInput::holdReturn(bool hold)
{
    if (!connection || !isArmed || hold == returnHeld())
        return;
    if (hold) {
        returnGrabs = grab(returnKeysym);
        for (const Grab& enter : grab(keypadEnterKeysym))
            returnGrabs.push_back(enter);
        QMetaObject::invokeMethod(this, &X11PanelInput::drain, Qt::QueuedConnection);
    } else {
        ungrab(returnGrabs);
        xcb_flush(connection);
    }
}

std::vector<X11PanelInput::Grab> X11PanelInput::grab(std::uint32_t keysym)
{
    std::vector<Grab> grabs;
    const auto keycode = X11::keycodeOf(connection, keysym);
    if (!keycode)
        return grabs;
    // The bare key with every combination of the lock keys; with another modifier held it stays
    // the program's (and counts as any other key).
    for (std::uint16_t extra = 0; extra <= locks; ++extra) {
        if ((extra & ~locks) != 0)
            continue;
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection, 1, root, extra, *keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (const X11::ReplyPointer<xcb_generic_error_t> error(xcb_request_check(connection, cookie)); error) {
            // Another program holds it: the key then reaches the program and closes the panel
            // as any other key does.
            Log::info(Log::Area::desktop, "a key the panel takes is held by another program");
            ungrab(grabs);
            return {};
        }
        grabs.push_back({*keycode, extra});
    }
    return grabs;
}

void X11PanelInput::ungrab(std::vector<Grab>& grabs)
{
    for (const Grab& held : grabs)
        xcb_ungrab_key(connection, held.keycode, root, held.modifiers);
    grabs.clear();
}

void X11PanelInput::select(bool observe)
{
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
        observe ? std::uint32_t{XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS} : 0u};
    xcb_input_xi_select_events(connection, root, 1, &mask.head);
    xcb_flush(connection);
}

bool X11PanelInput::holds(const std::vector<Grab>& grabs, std::uint8_t keycode)
{
    return std::any_of(grabs.begin(), grabs.end(), [keycode](const Grab& held) { return held.keycode == keycode; });
}

void X11PanelInput::drain()
{
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        handle(event);
        std::free(event);
    }
    if (xcb_connection_has_error(connection) && notifier->isEnabled()) {
        Log::warning(Log::Area::desktop, "the panel's X11 connection broke");
        notifier->setEnabled(false);
    }
}

void X11PanelInput::handle(const void* message)
{
    // Events left over from a panel already gone (a grabbed press still in flight) are dropped.
    if (!isArmed)
        return;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == XCB_KEY_PRESS) {
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        if (holds(escapeGrabs, press->detail))
            tell(handlers.escapePressed);
        else if (holds(returnGrabs, press->detail))
            tell(handlers.returnPressed);
        return;
    }
    if (type != XCB_GE_GENERIC)
        return;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(message);
    if (generic->extension != inputOpcode)
        return;
    if (generic->event_type == XCB_INPUT_RAW_KEY_PRESS) {
        const auto keycode =
            static_cast<std::uint8_t>(static_cast<const xcb_input_raw_key_press_event_t*>(message)->detail);
        // A taken key arrives as a press of its own; a modifier alone is not yet a key.
        if (!holds(escapeGrabs, keycode) && !holds(returnGrabs, keycode) &&
            std::find(modifierKeys.begin(), modifierKeys.end(), keycode) == modifierKeys.end())
            tell(handlers.otherKeyPressed);
    } else if (generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
        if (isClick(static_cast<const xcb_input_raw_button_press_event_t*>(message)->detail))
            tell(handlers.buttonPressed);
    }
}

}  // namespace clipmara
