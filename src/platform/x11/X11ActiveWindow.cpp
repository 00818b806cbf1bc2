#include "platform/x11/X11ActiveWindow.h"

#include "platform/x11/X11.h"

#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

namespace clipmara {

namespace {

// A window of ours that never takes the focus (the action panel): its showing, or a click on it, is
// no other window becoming active.
bool focusless(const QWindow* window)
{
    return window && window->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

bool ownFocusless(std::uint32_t id)
{
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(),
        [id](const QWindow* window) { return window->handle() && window->winId() == id && focusless(window); });
}

}  // namespace

X11ActiveWindow::X11ActiveWindow(QObject* parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window && !focusless(window))
            notifier.notify();
    });

    auto* x11 = X11::connection();
    if (!x11)
        return;
    connection = x11;
    root = X11::root(x11);
    const xcb_atom_t named = X11::atom(x11, "_NET_ACTIVE_WINDOW");
    if (named == XCB_ATOM_NONE)
        return;
    activeAtom = named;

    X11::watchRootProperties(x11);
    activeWindow = readActiveWindow();
    qGuiApp->installNativeEventFilter(this);
}

X11ActiveWindow::~X11ActiveWindow()
{
    if (activeAtom != 0 && qGuiApp)
        qGuiApp->removeNativeEventFilter(this);
}

std::uint32_t X11ActiveWindow::readActiveWindow() const
{
    const auto windows = X11::cardinals(static_cast<xcb_connection_t*>(connection), root, activeAtom, XCB_ATOM_WINDOW);
    return windows.empty() ? 0 : windows.front();
}

bool X11ActiveWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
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
    if (now != activeWindow && !ownFocusless(now)) {
        activeWindow = now;
        notifier.notify();
    }
    return false;
}

}  // namespace clipmara
