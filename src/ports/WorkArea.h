#pragma once

#include "ports/DesktopCoordinates.h"
#include "ports/ScreenGeometry.h"

#include <optional>
#include <vector>

namespace clipmara {

// What the desktop says about the room its bars and docks leave, for placing windows out of their
// way. Rectangles are in the desktop's own coordinates (y down, device-independent pixels).
class WorkArea {
public:
    struct Facts {
        // The current desktop's usable area: one rectangle for all screens.
        std::optional<ScreenRect> workArea;
        // The frames of the bars, trays and docks.
        std::vector<ScreenRect> docks;
    };

    virtual ~WorkArea() = default;

    // Empty facts where the desktop says nothing.
    virtual Facts read() const = 0;
    // Whether a compositing manager blends translucent windows with what is behind them; without
    // one their transparent parts show black.
    virtual bool composited() const = 0;
    // The flip between the desktop's coordinates and the placement rules' (y up), as the screens are now.
    virtual DesktopCoordinates coordinates() const = 0;
};

}  // namespace clipmara
