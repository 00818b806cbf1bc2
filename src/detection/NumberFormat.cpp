#include "detection/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace clipmara::NumberFormat {

namespace {

// to_chars is specified as printf in the C locale, without consulting the process locale.
template <typename... Format> std::string toChars(double value, Format... format)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string fixed(double value, int decimals)
{
    return toChars(value, std::chars_format::fixed, decimals);
}
std::string fixed0(double value)
{
    return fixed(value, 0);
}
std::string general15(double value)
{
    return toChars(value, std::chars_format::general, 15);
}

std::string formatNumber(double value)
{
    // 1e20 is written out as 1 and twenty zeros, 2.5 stays "2.5"; infinities and NaN go to
    // general15.
    if (std::isfinite(value) && value == std::floor(value))
        return fixed0(value);
    return general15(value);
}

std::string shortestRoundTrip(double value)
{
    // 116 comes back as "116" and gets ".0"; infinities and NaN are left without it.
    std::string text = toChars(value, std::chars_format::fixed);
    if (std::isfinite(value) && text.find('.') == std::string::npos)
        text += ".0";
    return text;
}

}  // namespace clipmara::NumberFormat
