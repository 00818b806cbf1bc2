#pragma once

namespace clipmara {

// Global desktop coordinates with the origin at the bottom-left corner of the primary screen and
// y growing upwards, in device-independent pixels.
struct ScreenPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A rectangle in the same coordinates; (x, y) is its bottom-left corner.
struct ScreenRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double minY() const { return y; }
    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace clipmara
