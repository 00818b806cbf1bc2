#pragma once

#include "ports/DesktopCoordinates.h"
#include "ports/Pointer.h"

#include <QPoint>

#include <optional>

namespace clipmara {

// The pointer from QCursor, turned to coordinates with y growing upwards. Through Xwayland an X11
// client learns the pointer only while it is over one of the X11 windows; elsewhere QCursor
// reports where it was last seen there (at start: the middle of the screen). A position on no
// screen at all is replaced by the last one that was on a screen, else by the top-right corner of
// the primary screen's free area, where trays sit, so nothing that follows the pointer lands off-screen.
class QtPointer final : public Pointer {
public:
    std::optional<ScreenPoint> location() const override;

    // The conversion for the desktop as it is now (the primary screen can change).
    static DesktopCoordinates desktop();

private:
    mutable std::optional<QPoint> lastOnScreen;
};

}  // namespace clipmara
