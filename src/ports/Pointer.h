#pragma once

#include "ports/ScreenGeometry.h"

namespace clipmara {

// Where the mouse pointer is, in global coordinates with y growing upwards.
class Pointer {
public:
    virtual ~Pointer() = default;
    virtual ScreenPoint location() const = 0;
};

}  // namespace clipmara
