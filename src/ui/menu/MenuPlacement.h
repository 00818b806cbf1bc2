#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace clipmara::MenuPlacement {

// Where the menu window's top-left corner goes: beside the tray icon (below it when the icon sits
// in the upper half of the screen, above it otherwise), starting at the icon's left edge, and moved
// inside the screen's visible area. All in desktop coordinates (y down).
QPoint topLeft(const QRect& icon, const QSize& menu, const QRect& available);

}  // namespace clipmara::MenuPlacement
