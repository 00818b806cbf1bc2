#pragma once

#include "ports/ScreenGeometry.h"

#include <optional>
#include <span>

namespace clipmara {

struct PanelSize {
    double width = 0;
    double height = 0;
};

// Where the action panel goes beside the pointer, in global coordinates with y growing upwards.
namespace PanelPlacement {

inline constexpr PanelSize panelSize{280, 196};

// The panel's frame for the pointer `point`, kept inside `visibleFrame` (the usable area of the
// pointer's screen); without a screen, 12 to the right of the pointer, top edge at its height.
// The size is never changed.
ScreenRect calculatePanelFrame(ScreenPoint point, PanelSize size, std::optional<ScreenRect> visibleFrame);

// One monitor of the desktop: its whole area and its usable area (without panels and docks).
struct Screen {
    ScreenRect geometry;
    ScreenRect availableGeometry;
};

// The part of a screen the panel may cover: the screen within the desktop's work area (what the
// window manager leaves free of panels and docks, one rectangle for all screens), less the bands of
// the docks lying on this screen (a bar wider than tall takes the top or bottom band, nearest its
// middle; a taller one the left or right). Works in either orientation of y. Without a work area,
// or when nothing would remain, the screen's own rules hold.
ScreenRect usableArea(const ScreenRect& screen, std::optional<ScreenRect> workArea, std::span<const ScreenRect> docks);

// The screen the point lies on; a point in no screen (the gaps that screens of different scale
// leave between them) belongs to the nearest one. Empty without screens.
std::optional<Screen> screenAt(std::span<const Screen> screens, ScreenPoint point);

}  // namespace PanelPlacement

}  // namespace clipmara
