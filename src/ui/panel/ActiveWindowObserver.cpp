#include "ui/panel/ActiveWindowObserver.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace clipmara {

namespace {

xcb_connection_t* x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

ActiveWindowObserver::ActiveWindowObserver(QObject* parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window)
            emit activated();
    });

    auto* x11 = x11Connection();
    if (!x11)
        return;
    connection = x11;
    root = xcb_setup_roots_iterator(xcb_get_setup(x11)).data->root;
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(x11, xcb_intern_atom(x11, 0, std::strlen(name), name), nullptr);
    if (!atom)
        return;
    activeAtom = atom->atom;
    std::free(atom);

    // Add property changes to what this client hears from the root window; Qt listens there too,
    // so its mask is kept.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(x11, xcb_get_window_attributes(x11, root), nullptr);
    const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    std::free(attributes);
    xcb_change_window_attributes(x11, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x11);
    activeWindow = readActiveWindow();
    qGuiApp->installNativeEventFilter(this);
}

ActiveWindowObserver::~ActiveWindowObserver()
{
    // qGuiApp is null once the application object is gone, and an observer may outlive it.
    if (connection && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

std::uint32_t ActiveWindowObserver::readActiveWindow() const
{
    auto* x11 = static_cast<xcb_connection_t*>(connection);
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(x11, xcb_get_property(x11, 0, root, activeAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::uint32_t window = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        window = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return window;
}

bool ActiveWindowObserver::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client; masking it off leaves the plain event type.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (notify->window != root || notify->atom != activeAtom)
        return false;
    // Window managers rewrite the property with the same value now and then; only a change counts.
    const std::uint32_t now = readActiveWindow();
    if (now != activeWindow) {
        activeWindow = now;
        emit activated();
    }
    // False lets Qt go on handling the event, also after it was used here.
    return false;
}

}  // namespace clipmara
