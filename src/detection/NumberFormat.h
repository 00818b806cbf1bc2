#pragma once

#include <string>

namespace clipmara {

// Numbers written with the C conventions ("." decimal mark, no grouping), whatever the process locale.
namespace NumberFormat {

// printf "%.<decimals>f": no exponent however large.
std::string fixed(double value, int decimals);
// printf "%.0f".
std::string fixed0(double value);
// printf "%.15g": fifteen significant digits, as many as a double keeps for any decimal, trailing
// zeros dropped, exponent form below 1e-4 and from 1e15.
std::string general15(double value);
// An integral finite value as fixed0, anything else as general15.
std::string formatNumber(double value);
// The shortest decimal that reads back as the same double, never in exponent form, always with a
// fraction digit ("116.0", "0.0001").
std::string shortestRoundTrip(double value);

}  // namespace NumberFormat

}  // namespace clipmara
