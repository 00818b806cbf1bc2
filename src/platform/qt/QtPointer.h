#pragma once

#include "platform/DesktopCoordinates.h"
#include "platform/Pointer.h"

namespace clipmara {

// The pointer from QCursor, turned to coordinates with y growing upwards.
class QtPointer final : public Pointer {
public:
    ScreenPoint location() const override;

    // The conversion for the desktop as it is now (the primary screen can change).
    static DesktopCoordinates desktop();
};

}  // namespace clipmara
