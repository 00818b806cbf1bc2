#pragma once

#include "ports/ScreenGeometry.h"

namespace clipmara {

// X11 places the origin at the top-left corner of the desktop with y growing downwards; the
// placement rules work with y growing upwards from the bottom of the primary screen. The flip is
// its own inverse, so the same calls convert either way.
struct DesktopCoordinates {
    // The bottom edge of the primary screen in X11 coordinates (its top plus its height).
    double primaryBottom = 0;

    ScreenPoint flip(ScreenPoint point) const { return {point.x, primaryBottom - point.y}; }
    ScreenRect flip(ScreenRect rect) const
    {
        return {rect.x, primaryBottom - rect.y - rect.height, rect.width, rect.height};
    }
};

}  // namespace clipmara
