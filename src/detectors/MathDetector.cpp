#include "detectors/MathDetector.h"

#include "detectors/DatetimeDetector.h"
#include "detectors/GeoDetector.h"
#include "detectors/MathEvaluator.h"
#include "detectors/NumberShapes.h"
#include "detectors/TextScan.h"
#include "base/Graphemes.h"
#include "base/Utf8.h"

#include <array>
#include <cmath>

namespace clipmara {

namespace {

constexpr std::size_t shortestExpression = 3;  // characters, after trimming
constexpr std::size_t longestExpression = 60;
constexpr std::u32string_view operatorCharacters = U"+-*/^%\u00D7\u00F7\u2217\u00B7";
constexpr std::u32string_view allowedCharacters = U"0123456789+-*/^%()., ";
constexpr double foreignCharacterLimit = 0.15;

struct Replacement {
    std::string_view from;
    std::string_view to;
};

// Typographic operators to ASCII, in this order.
constexpr std::array<Replacement, 11> normalisation{{
    {"\uFF08", "("},
    {"\uFF09", ")"},
    {"\u00D7", "*"},
    {"\u00F7", "/"},
    {"\u2217", "*"},
    {"\u00B7", "*"},
    {"x", "*"},
    {"X", "*"},
    {",", ""},
    {"^", "**"},
    {"\uFF05", "%"},
}};

// Looks like an expression: an operator, a number, and few characters (counted as Unicode
// scalars) outside the plain arithmetic alphabet.
bool admits(std::string_view expression)
{
    bool hasOperator = false;
    bool hasNumber = false;
    std::size_t scalars = 0;
    std::size_t foreign = 0;
    for (std::size_t offset = 0; offset < expression.size();) {
        const char32_t c = TextScan::next(expression, offset);
        ++scalars;
        hasOperator = hasOperator || operatorCharacters.find(c) != std::u32string_view::npos;
        hasNumber = hasNumber || TextScan::isNumeric(c);
        if (allowedCharacters.find(c) == std::u32string_view::npos)
            ++foreign;
    }
    const bool fewForeign =
        foreign == 0 || static_cast<double>(foreign) / static_cast<double>(scalars) <= foreignCharacterLimit;
    return hasOperator && hasNumber && fewForeign;
}

}  // namespace

std::optional<DetectedContent> MathDetector::detect(std::string_view text, std::optional<std::string_view>) const
{
    const std::string_view trimmed = Utf8::trim(text, Utf8::isWhiteSpace);
    // The length window keeps prose away from the scans below.
    const std::size_t characters = Graphemes::count(trimmed, longestExpression + 1);
    if (characters < shortestExpression || characters > longestExpression || !admits(trimmed))
        return std::nullopt;
    // A phone number or an ISBN has minus signs but is no sum; a decimal comma ("1,5") would be
    // read as grouping and give a plainly wrong value; a date such as "03/04/2026" divided is no
    // answer to anything, whether or not it reads as a date in the user's locale. All are left to
    // later detectors. A line copied with its line break is the same number.
    const std::string_view bare = Utf8::trim(trimmed, Utf8::isWhiteSpaceOrLineBreak);
    if (NumberShapes::isWrittenIdentifier(bare) || !NumberShapes::commasGroupThousands(bare) ||
        NumberShapes::isWrittenDate(bare))
        return std::nullopt;
    std::string expression(trimmed);
    for (const auto& [from, to] : normalisation)
        TextScan::replaceAll(expression, from, to);
    const auto value = MathEvaluator::evaluate(expression);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    // Dates ("2025-01-05") and coordinates ("40.7128, -74.0060") are left to their detectors,
    // which come later in the chain.
    if (DatetimeDetector::readsAsDate(text) || GeoDetector::isDecimalPair(trimmed))
        return std::nullopt;
    return DetectedContent::mathExpression(std::string(text), *value);
}

}  // namespace clipmara
