#pragma once

#include <string>

namespace clipmara {

// Numbers written with the C conventions ("." decimal mark, no grouping), whatever the process locale.
namespace NumberFormat {

// printf "%.<decimals>f": no exponent however large.
std::string fixed(double value, int decimals);
// printf "%.0f".
std::string fixed0(double value);
// printf "%.6g": six significant digits, trailing zeros dropped, exponent form below 1e-4 and from 1e6.
std::string general6(double value);
// An integral finite value as fixed0, anything else as general6.
std::string formatNumber(double value);
// The shortest text that reads back as the same double, always with a fraction digit ("116.0").
std::string shortestRoundTrip(double value);

}  // namespace NumberFormat

}  // namespace clipmara
