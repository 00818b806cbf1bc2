#pragma once

#include "platform/desktops/DesktopSession.h"
#include "ports/Pointer.h"

#include <memory>
#include <string>

namespace clipmara {

// The best source of the pointer's position the session has. On X11 the X server knows it. On
// Wayland, Xwayland knows only where the pointer last crossed an X11 window, which is no use: KWin
// and Hyprland are asked, and elsewhere (GNOME, sway) the position is unknown, so panels go to a
// fixed place rather than to a stale one.
struct SessionPointer {
    std::unique_ptr<Pointer> pointer;
    // What answers, for the log: "X11", "KWin", "Hyprland", or empty when nothing does.
    std::string source;

    static SessionPointer choose(const DesktopSession& session);
};

}  // namespace clipmara
