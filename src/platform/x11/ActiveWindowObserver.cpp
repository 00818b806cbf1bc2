#include "platform/x11/ActiveWindowObserver.h"

#include "platform/x11/X11.h"

#include <QGuiApplication>
#include <QWindow>

namespace clipmara {

ActiveWindowObserver::ActiveWindowObserver(QObject* parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window)
            emit activated();
    });

    auto* x11 = X11::connection();
    if (!x11)
        return;
    connection = x11;
    root = X11::root(x11);
    activeAtom = X11::atom(x11, "_NET_ACTIVE_WINDOW");
    if (activeAtom == XCB_ATOM_NONE)
        return;

    X11::watchRootProperties(x11);
    activeWindow = readActiveWindow();
    qGuiApp->installNativeEventFilter(this);
}

ActiveWindowObserver::~ActiveWindowObserver()
{
    if (connection && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

std::uint32_t ActiveWindowObserver::readActiveWindow() const
{
    const auto windows = X11::cardinals(static_cast<xcb_connection_t*>(connection), root, activeAtom, XCB_ATOM_WINDOW);
    return windows.empty() ? 0 : windows.front();
}

bool ActiveWindowObserver::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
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
    return false;
}

}  // namespace clipmara
