#include "app/PanelPlacement.h"

#include <algorithm>
#include <limits>

namespace clipmara::PanelPlacement {

namespace {

constexpr double pointerGap = 16;
constexpr double gapBelow = 8;
constexpr double edgeMargin = 16;
constexpr double offsetWithoutScreen = 12;

// Squared distance from the point to the nearest point of the rectangle; zero inside.
double distanceSquared(const ScreenRect& rect, ScreenPoint point)
{
    const double dx = std::max({rect.minX() - point.x, 0.0, point.x - rect.maxX()});
    const double dy = std::max({rect.minY() - point.y, 0.0, point.y - rect.maxY()});
    return dx * dx + dy * dy;
}

bool contains(const ScreenRect& rect, ScreenPoint point)
{
    return point.x >= rect.minX() && point.x < rect.maxX() && point.y >= rect.minY() && point.y < rect.maxY();
}

}  // namespace

ScreenRect calculatePanelFrame(ScreenPoint point, PanelSize size, std::optional<ScreenRect> visibleFrame)
{
    const double w = size.width;
    const double h = size.height;
    if (!visibleFrame)
        return {point.x + offsetWithoutScreen, point.y - h, w, h};
    const ScreenRect& v = *visibleFrame;

    double x = point.x + pointerGap + w > v.maxX() ? point.x - w - pointerGap : point.x + pointerGap;
    if (x < v.minX())
        x = v.minX() + edgeMargin;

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
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

}  // namespace clipmara::PanelPlacement
