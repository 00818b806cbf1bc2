#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace clipmara::MenuPlacement {

// Where the menu window's top-left corner goes: beside the tray icon (below it when the icon sits
// in the upper half of the screen, above it otherwise), starting at the icon's left edge, and moved
// inside the screen's visible area. All in desktop coordinates (y down).
QPoint topLeft(const QRect& icon, const QSize& menu, const QRect& available);

// Where the tray is when the desktop does not say where its icon is: the far end of the bar along
// the top or bottom edge of the screen (the widest of the bars lying there), which is where trays
// sit; without such a bar, the top-right corner of the usable area. A point-sized rectangle for
// `topLeft`. `usable` is the screen less its bars.
QRect trayEdge(const QRect& screen, const std::vector<QRect>& bars, const QRect& usable);

}  // namespace clipmara::MenuPlacement
