#include "app/PanelPlacement.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace clipmara::PanelPlacement {

namespace {

// Used sideways, and also upwards when the panel goes above the pointer; gapBelow applies when it
// goes below.
constexpr double pointerGap = 16;
constexpr double gapBelow = 8;
constexpr double edgeMargin = 16;
constexpr double offsetWithoutScreen = 12;

// Squared distance from the point to the nearest point of the rectangle; zero inside.
double distanceSquared(const ScreenRect& rect, ScreenPoint point)
{
    // At most one of the outer terms is positive. For a rectangle from 0 to 100 and x = 130 they
    // are -130, 0 and 30, so dx is 30.
    const double dx = std::max({rect.minX() - point.x, 0.0, point.x - rect.maxX()});
    const double dy = std::max({rect.minY() - point.y, 0.0, point.y - rect.maxY()});
    return dx * dx + dy * dy;
}

bool contains(const ScreenRect& rect, ScreenPoint point)
{
    // The maximum edges are excluded, so a point on the edge shared by two adjoining screens lies
    // in only one of them.
    return point.x >= rect.minX() && point.x < rect.maxX() && point.y >= rect.minY() && point.y < rect.maxY();
}

std::optional<ScreenRect> intersection(const ScreenRect& a, const ScreenRect& b)
{
    const double minX = std::max(a.minX(), b.minX());
    const double minY = std::max(a.minY(), b.minY());
    const double maxX = std::min(a.maxX(), b.maxX());
    const double maxY = std::min(a.maxY(), b.maxY());
    // Rectangles that merely touch count as not overlapping.
    if (maxX <= minX || maxY <= minY)
        return std::nullopt;
    return ScreenRect{minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

ScreenRect usableArea(const ScreenRect& screen, std::optional<ScreenRect> workArea, std::span<const ScreenRect> docks)
{
    // A work area that misses this screen altogether is ignored.
    const ScreenRect start = workArea ? intersection(screen, *workArea).value_or(screen) : screen;
    double minX = start.minX(), minY = start.minY(), maxX = start.maxX(), maxY = start.maxY();
    for (const ScreenRect& dock : docks) {
        const auto onScreen = intersection(screen, dock);
        if (!onScreen)
            continue;
        // The part on this screen decides the direction, not the whole dock; a square part counts
        // as wide. On a 1920 by 1080 screen at the origin, a dock 1920 by 30 at y = 0 has its
        // middle at 15, below 540, so minY becomes 30. Taking the maximum or minimum keeps the
        // deeper band when several share an edge.
        if (onScreen->width >= onScreen->height) {
            if (onScreen->minY() + onScreen->height / 2 < screen.minY() + screen.height / 2)
                minY = std::max(minY, onScreen->maxY());
            else
                maxY = std::min(maxY, onScreen->minY());
        } else if (onScreen->minX() + onScreen->width / 2 < screen.minX() + screen.width / 2) {
            minX = std::max(minX, onScreen->maxX());
        } else {
            maxX = std::min(maxX, onScreen->minX());
        }
    }
    if (maxX <= minX || maxY <= minY)
        return start;
    return {minX, minY, maxX - minX, maxY - minY};
}

std::optional<PanelAnchor> anchorNamed(std::string_view name)
{
    constexpr std::pair<std::string_view, PanelAnchor> names[] = {
        {"pointer", PanelAnchor::pointer},
        {"topRight", PanelAnchor::topRight},
        {"bottomRight", PanelAnchor::bottomRight},
        {"bottomCenter", PanelAnchor::bottomCenter},
    };
    for (const auto& [known, anchor] : names)
        if (known == name)
            return anchor;
    return std::nullopt;
}

PanelSpot spotFor(PanelAnchor chosen, std::optional<ScreenPoint> pointer)
{
    if (chosen != PanelAnchor::pointer)
        return {chosen, {}};
    if (!pointer)
        return {PanelAnchor::bottomRight, {}};
    return {PanelAnchor::pointer, *pointer};
}

ScreenRect anchoredFrame(PanelAnchor anchor, PanelSize size, const ScreenRect& v)
{
    // y grows upwards: the top edge of the area is maxY.
    const double right = std::max(v.minX(), v.maxX() - edgeMargin - size.width);
    const double top = std::max(v.minY(), v.maxY() - edgeMargin - size.height);
    // Limited by top for low areas: with a height of 200 from 0 and a panel of 196, top is 0, so
    // bottom is 0 as well and not 16.
    const double bottom = std::min(top, v.minY() + edgeMargin);
    switch (anchor) {
    case PanelAnchor::bottomRight:
        return {right, bottom, size.width, size.height};
    case PanelAnchor::bottomCenter:
        return {std::max(v.minX(), v.minX() + (v.width - size.width) / 2), bottom, size.width, size.height};
    case PanelAnchor::pointer:
    case PanelAnchor::topRight:
        break;
    }
    return {right, top, size.width, size.height};
}

ScreenRect calculatePanelFrame(ScreenPoint point, PanelSize size, std::optional<ScreenRect> visibleFrame)
{
    const double w = size.width;
    const double h = size.height;
    if (!visibleFrame)
        return {point.x + offsetWithoutScreen, point.y - h, w, h};
    const ScreenRect& v = *visibleFrame;

    // Right of the pointer if it fits, otherwise left. With w = 280 and a right edge at 1920, x =
    // 1000 gives 1016, while x = 1700 would end at 1996 and gives 1404.
    double x = point.x + pointerGap + w > v.maxX() ? point.x - w - pointerGap : point.x + pointerGap;
    if (x < v.minX())
        x = v.minX() + edgeMargin;

    // Below the pointer first. With h = 196 and an area starting at 0, a pointer at 500 gives 296;
    // at 100 the result would be -104, so the panel goes above, to 116.
    double y = point.y - h - gapBelow;
    if (y < v.minY())
        y = point.y + pointerGap;
    if (y + h > v.maxY())
        y = v.maxY() - h - edgeMargin;
    return {x, y, w, h};
}

std::optional<Screen> screenAt(std::span<const Screen> screens, ScreenPoint point)
{
    std::optional<Screen> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (const Screen& screen : screens) {
        if (contains(screen.geometry, point))
            return screen;
        const double distance = distanceSquared(screen.geometry, point);
        // Strictly less, so the screen listed first wins a tie. Squared distances are enough for
        // comparing.
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

}  // namespace clipmara::PanelPlacement
