#pragma once

#include <optional>
#include <string_view>

namespace clipmara {

// Reading a whole text as a decimal number, the same in every locale.
namespace DecimalNumber {

// An optional sign, digits with an optional ".", an optional exponent (also "inf" and "nan").
// Nothing for leading white space, trailing characters or no digits. Values beyond double's
// range come out as infinity or zero, as strtod gives them.
std::optional<double> parse(std::string_view text);

}  // namespace DecimalNumber

}  // namespace clipmara
