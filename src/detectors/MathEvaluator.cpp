#include "detectors/MathEvaluator.h"

#include "detectors/MathTokenizer.h"
#include "detectors/TextScan.h"

#include <cmath>
#include <string>

namespace clipmara::MathEvaluator {

namespace {

using Kind = MathToken::Kind;

// Parentheses nested deeper than this are no expression: the recursion stays bounded whoever calls.
constexpr int deepestNesting = 100;

// Recursive descent over the tokens; recursion only through parentheses.
class Parser {
public:
    explicit Parser(const std::vector<MathToken>& tokens) : tokens(tokens) { }

    // The whole list must be one expression.
    std::optional<double> parseAll()
    {
        const auto value = parseExpression();
        // The index must have come to rest on the end token: "2)3" stops at index 1 of 4 tokens
        // and gives nothing. The list must not be empty, or size() - 1 would wrap around.
        if (!value || index != tokens.size() - 1)
            return std::nullopt;
        return value;
    }

private:
    Kind current() const { return tokens[index].kind; }

    std::optional<double> parseExpression()
    {
        auto value = parseTerm();
        // Looping rather than recursing groups from the left: "8-3-2" is (8-3)-2 = 3.
        while (value && (current() == Kind::plus || current() == Kind::minus)) {
            const Kind op = current();
            ++index;
            const auto right = parseTerm();
            if (!right)
                return std::nullopt;
            *value = op == Kind::plus ? *value + *right : *value - *right;
        }
        return value;
    }

    std::optional<double> parseTerm()
    {
        auto value = parseSignedPower();
        while (value && (current() == Kind::multiply || current() == Kind::divide || current() == Kind::modulo)) {
            const Kind op = current();
            ++index;
            const auto right = parseSignedPower();
            if (!right)
                return std::nullopt;
            if (op == Kind::multiply) {
                *value *= *right;
            } else {
                // Covers modulo too. std::fmod takes the sign of the left operand, so "-7%3" is
                // -1.
                if (*right == 0)
                    return std::nullopt;
                *value = op == Kind::divide ? *value / *right : std::fmod(*value, *right);
            }
        }
        return value;
    }

    // [sign] atom [^ unary]: the sign binds tighter than the power, and one power is read at most.
    std::optional<double> parseSignedPower()
    {
        auto base = parseUnary();
        if (!base || current() != Kind::power)
            return base;
        ++index;
        // Reading the exponent as a unary allows "2^-1" = 0.5. In "2^3^2" the second "^" stays
        // unread, so parseAll refuses the text.
        const auto exponent = parseUnary();
        if (!exponent)
            return std::nullopt;
        return std::pow(*base, *exponent);
    }

    std::optional<double> parseUnary()
    {
        // One sign at most: "3--2" is 5, but "3---2" fails because parseAtom meets a minus.
        const Kind sign = current();
        if (sign == Kind::minus || sign == Kind::plus)
            ++index;
        const auto value = parseAtom();
        if (!value)
            return std::nullopt;
        return sign == Kind::minus ? -*value : *value;
    }

    std::optional<double> parseAtom()
    {
        const MathToken& token = tokens[index];
        if (token.kind == Kind::number) {
            ++index;
            return token.value;
        }
        // The end token lands here as well, so "2+" gives nothing.
        if (token.kind != Kind::leftParen || depth == deepestNesting)
            return std::nullopt;
        ++index;
        // Counts only the parentheses open right now; lowering it again lets "(1)+(2)" use one
        // level, not two.
        ++depth;
        const auto value = parseExpression();
        --depth;
        if (!value || current() != Kind::rightParen)
            return std::nullopt;
        ++index;
        return value;
    }

    // Held by reference, so the list must outlive the parser.
    const std::vector<MathToken>& tokens;
    std::size_t index = 0;
    int depth = 0;
};

}  // namespace

std::optional<double> evaluate(std::string_view expression)
{
    // UTF-8 sequences are all bytes of 0x80 and above, so keeping bytes keeps exactly the scalars.
    std::string ascii;
    // Dropping spaces joins what they separated: "1 2" is read as 12.
    for (char c : expression) {
        if (c > ' ' && c <= '~')
            ascii.push_back(c);
    }
    TextScan::replaceAll(ascii, "**", "^");
    if (ascii.find_first_not_of("0123456789+-*/%^().") != std::string::npos)
        return std::nullopt;
    const auto tokens = MathTokenizer::tokenize(ascii);
    if (tokens.empty())
        return std::nullopt;
    return Parser(tokens).parseAll();
}

}  // namespace clipmara::MathEvaluator
