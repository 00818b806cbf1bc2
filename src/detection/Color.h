#pragma once

namespace clipmara {

// A colour with red, green, blue and alpha components, each 0…1.
struct RGBA {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

}  // namespace clipmara
