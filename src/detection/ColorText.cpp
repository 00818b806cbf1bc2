#include "detection/ColorText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace clipmara::ColorText {

namespace {

// A component 0…1 as 0…255, truncated towards zero; outside the range (or not a number) kept to it.
int byteComponent(double component)
{
    const double scaled = component * 255;
    if (!(scaled > 0))
        return 0;
    return scaled >= 255 ? 255 : static_cast<int>(scaled);
}

std::string alphaText(double alpha)
{
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", std::clamp(alpha, 0.0, 1.0));
    std::string trimmed(text);
    trimmed.erase(trimmed.find_last_not_of('0') + 1);
    if (trimmed.ends_with('.'))
        trimmed.pop_back();
    return trimmed;
}

}  // namespace

std::string rgbText(const RGBA& color, std::string_view writtenAlpha)
{
    const std::string channels = std::to_string(byteComponent(color.red)) + ", " +
        std::to_string(byteComponent(color.green)) + ", " + std::to_string(byteComponent(color.blue));
    // Not below 1 (or not a number) is opaque.
    if (!(color.alpha < 1))
        return "rgb(" + channels + ")";
    return "rgba(" + channels + ", " + (writtenAlpha.empty() ? alphaText(color.alpha) : std::string(writtenAlpha)) +
        ")";
}

}  // namespace clipmara::ColorText
