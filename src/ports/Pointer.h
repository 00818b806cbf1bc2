#pragma once

#include "ports/ScreenGeometry.h"

#include <optional>

namespace clipmara {

// Where the mouse pointer is, in global coordinates with y growing upwards; empty where the desktop
// does not tell (a Wayland compositor without a way to ask it), rather than a stale guess.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual std::optional<ScreenPoint> location() const = 0;
};

}  // namespace clipmara
