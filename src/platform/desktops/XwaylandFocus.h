#pragma once

#include "platform/desktops/WindowFocus.h"

namespace clipmara {

class X11ActiveWindow;

// The focus as far as Xwayland sees it, where the compositor tells nothing more (GNOME): which X11
// window is active, or that none is — then a Wayland window has the focus, or nothing does, and
// which one cannot be told.
class XwaylandFocus final : public WindowFocus {
public:
    explicit XwaylandFocus(const X11ActiveWindow& activeWindow) : activeWindow(activeWindow) { }

    // Names an active X11 window "x11:<id>" (with our pid when it is one of our windows) and any
    // other focus "wayland".
    std::optional<FocusedWindow> focused() override;
    // While one of our windows is active, the window before it cannot be told: "wayland", where the
    // windows of most users' programs are.
    std::optional<FocusedWindow> userWindow(std::int64_t ownPid) override;
    std::string name() const override { return "Xwayland's active window"; }

private:
    const X11ActiveWindow& activeWindow;
};

}  // namespace clipmara
