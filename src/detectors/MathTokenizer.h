#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace clipmara {

struct MathToken {
    enum class Kind : std::uint8_t { number, plus, minus, multiply, divide, modulo, power, leftParen, rightParen, end };
    Kind kind = Kind::end;
    double value = 0;  // for numbers
};

namespace MathTokenizer {

// The tokens of an expression over digits and "+-*/%^().", ending in exactly one `end`; empty for
// any other character. A number is the longest run of digits with at most one "."; a lone "." is skipped.
std::vector<MathToken> tokenize(std::string_view expression);

}  // namespace MathTokenizer

}  // namespace clipmara
