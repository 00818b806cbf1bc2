#pragma once

#include "detection/Color.h"

#include <string>
#include <string_view>

namespace clipmara {

// The CSS function form of a colour, as the panel shows it and "Copy RGB" writes it.
namespace ColorText {

// "rgb(R, G, B)" for an opaque colour. A see-through one keeps its alpha: "rgba(R, G, B, A)", A as
// written in the copied function when given, else to three decimals, which tell every byte apart.
std::string rgbText(const RGBA& color, std::string_view writtenAlpha = {});

}  // namespace ColorText

}  // namespace clipmara
