#pragma once

#include <QRect>

#include <optional>
#include <vector>

// What the window manager says about the room panels and docks leave, in Qt's coordinates (y down).
namespace clipmara::DesktopWorkArea {

struct Facts {
    // The current desktop's _NET_WORKAREA: one rectangle for all screens.
    std::optional<QRect> workArea;
    // The frames of the mapped dock windows (_NET_WM_WINDOW_TYPE_DOCK): panels, trays, task bars.
    std::vector<QRect> docks;
};

// Empty facts when not on X11 or without an EWMH window manager.
Facts read();

}  // namespace clipmara::DesktopWorkArea
