#pragma once

#include "ports/ScreenGeometry.h"

#include <optional>
#include <span>
#include <string_view>

namespace clipmara {

struct PanelSize {
    double width = 0;
    double height = 0;
};

// Where a panel goes: beside the pointer, or at one fixed place of the work area for desktops that
// do not tell where the pointer is (and for users who want it there).
enum class PanelAnchor { pointer, topRight, bottomRight, bottomCenter };

// The place of one panel: `point` is the pointer when the anchor is `pointer`.
struct PanelSpot {
    PanelAnchor anchor = PanelAnchor::pointer;
    ScreenPoint point{};

    friend bool operator==(const PanelSpot&, const PanelSpot&) = default;
};

// Where the action panel goes beside the pointer, in global coordinates with y growing upwards.
namespace PanelPlacement {

// The anchor a setting names ("pointer", "topRight", "bottomRight", "bottomCenter"); empty for anything else.
std::optional<PanelAnchor> anchorNamed(std::string_view name);
// Where the panel goes with the anchor the user chose: beside the pointer where it is known, else at
// the fixed place that suits a desktop nobody points at for us: the bottom right, where no window
// keeps its controls or menus (a maximized window has its close button and a browser its menu at
// the top right) and where most people's typing is not (terminals and editors start at the left).
PanelSpot spotFor(PanelAnchor chosen, std::optional<ScreenPoint> pointer);
// The frame at a fixed anchor, inside `visibleFrame` with a margin. For `pointer`, the top right.
ScreenRect anchoredFrame(PanelAnchor anchor, PanelSize size, const ScreenRect& visibleFrame);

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
