#pragma once

#include "detection/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// CSS colour syntax beyond the hex codes and the comma-separated rgb() functions.
namespace CssColor {

// The value of one CSS declaration of a property that takes a colour, or of a custom property:
// "color: #1e90ff;" and "--accent: hsl(210 100% 56%) !important" give the colour's text.
// Nothing for any other text, or for more than one declaration.
std::optional<std::string_view> declaredValue(std::string_view text);

struct Function {
    RGBA color;  // the channels as whole bytes over 255, as the hex form has them
    std::string hex;  // "#RRGGBB", or "#RRGGBBAA" below full opacity
    std::string alpha;  // as written when a plain number below 1, else empty
};

// rgb()/rgba() with space-separated channels (CSS Color 4: "rgb(30 144 255 / 0.5)", numbers 0…255
// or percentages) and hsl()/hsla() with commas or spaces (a hue in degrees, optionally with a unit;
// saturation and lightness in percent). Nothing for anything else, or for a value out of range.
std::optional<Function> modernFunction(std::string_view text);

}  // namespace CssColor

}  // namespace clipmara
