#include "detectors/MathTokenizer.h"

#include <charconv>
#include <optional>

namespace clipmara::MathTokenizer {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The operator for one character, or nothing.
std::optional<MathToken::Kind> operatorKind(char c)
{
    using Kind = MathToken::Kind;
    switch (c) {
    case '+':
        return Kind::plus;
    case '-':
        return Kind::minus;
    case '*':
        return Kind::multiply;
    case '/':
        return Kind::divide;
    case '%':
        return Kind::modulo;
    case '^':
        return Kind::power;
    case '(':
        return Kind::leftParen;
    case ')':
        return Kind::rightParen;
    default:
        return std::nullopt;
    }
}

}  // namespace

std::vector<MathToken> tokenize(std::string_view expression)
{
    std::vector<MathToken> tokens;
    std::size_t i = 0;
    while (i < expression.size()) {
        const char c = expression[i];
        if (isDigit(c) || c == '.') {
            const std::size_t start = i;
            bool seenPoint = false;
            // A second point ends the run: "1.2.3" becomes 1.2 and .3, two numbers in a row, which
            // the parser refuses. The run takes at least one character, so the outer loop moves on
            // without its own ++i.
            while (i < expression.size() && (isDigit(expression[i]) || (expression[i] == '.' && !seenPoint))) {
                seenPoint = seenPoint || expression[i] == '.';
                ++i;
            }
            double value = 0;
            const auto [end, error] = std::from_chars(expression.data() + start, expression.data() + i, value);
            if (error == std::errc() && end == expression.data() + i)
                tokens.push_back({MathToken::Kind::number, value});
            continue;
        }
        const auto kind = operatorKind(c);
        if (!kind)
            return {};
        tokens.push_back({*kind, 0});
        ++i;
    }
    tokens.push_back({MathToken::Kind::end, 0});
    return tokens;
}

}  // namespace clipmara::MathTokenizer
