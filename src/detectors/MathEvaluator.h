#pragma once

#include <optional>
#include <string_view>

namespace clipmara {

namespace MathEvaluator {

// The value of an arithmetic expression. Printable ASCII is kept and spaces dropped; "**" is a
// power like "^". Precedence from loosest: + -, then * / %, then a signed power ("-2^2" is 4; a
// power does not chain). Nothing for anything malformed, for division or modulo by zero, and for
// parentheses nested more than 100 deep.
std::optional<double> evaluate(std::string_view expression);

}  // namespace MathEvaluator

}  // namespace clipmara
