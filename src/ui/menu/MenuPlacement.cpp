/*
 * Picks a side of the icon for the menu, then clamps each axis separately.
 */
#include "ui/menu/MenuPlacement.h"

#include <algorithm>

namespace clipmara::MenuPlacement {

namespace {

constexpr int gap = 4;

int clamped(int value, int low, int high)
{
    // A menu larger than the screen gives high < low, which std::clamp forbids; the top or left
    // edge wins.
    return high < low ? low : std::clamp(value, low, high);
}

}  // namespace

QPoint topLeft(const QRect& icon, const QSize& menu, const QRect& available)
{
    const bool iconInUpperHalf = icon.center().y() < available.center().y();
    // QRect::bottom() is the last row inside: top 0 and height 24 give 23, so y is 28.
    const int y = iconInUpperHalf ? icon.bottom() + 1 + gap : icon.top() - gap - menu.height();
    const int x = icon.left();
    return {clamped(x, available.left(), available.right() + 1 - menu.width()),
        clamped(y, available.top(), available.bottom() + 1 - menu.height())};
}

}  // namespace clipmara::MenuPlacement
