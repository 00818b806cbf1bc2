#include "platform/desktops/XwaylandFocus.h"

#include "platform/x11/X11ActiveWindow.h"

#include <QGuiApplication>
#include <QWindow>

#include <unistd.h>

namespace clipmara {

namespace {

bool ownWindow(std::uint32_t window)
{
    const auto windows = QGuiApplication::allWindows();
    for (const QWindow* own : windows)
        if (own->handle() && own->winId() == window)
            return true;
    return false;
}

}  // namespace

std::optional<FocusedWindow> XwaylandFocus::focused()
{
    const std::uint32_t active = activeWindow.window();
    if (active == 0)
        return FocusedWindow{"wayland", 0, ""};
    return FocusedWindow{"x11:" + std::to_string(active), ownWindow(active) ? ::getpid() : 0, ""};
}

std::optional<FocusedWindow> XwaylandFocus::userWindow(std::int64_t ownPid)
{
    auto now = focused();
    if (now && now->pid == ownPid)
        return FocusedWindow{"wayland", 0, ""};
    return now;
}

}  // namespace clipmara
