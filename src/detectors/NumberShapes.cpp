#include "detectors/NumberShapes.h"

#include "base/Utf8.h"

#include <cstddef>

namespace clipmara::NumberShapes {

namespace {

// Both limits must be met: "10-5-3" has three groups but only four digits, so it can still be a
// sum.
constexpr std::size_t identifierGroups = 3;
constexpr std::size_t identifierDigits = 7;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives 0 at the end of the text, so callers may ask about the position just after a last
// character.
std::size_t digitRun(std::string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - at;
}

// Hyphen-minus, or any space (web pages join phone groups with no-break and thin spaces); the
// byte length, or 0.
std::size_t joinerLength(std::string_view text, std::size_t at)
{
    if (text[at] == '-')
        return 1;
    const Utf8::Decoded decoded = Utf8::decode(text, at);
    return decoded.codePoint != '\t' && Utf8::isWhiteSpace(decoded.codePoint) ? decoded.length : 0;
}

// The tally over the whole text. The flags are set and not cleared, so a single group is enough to
// raise one.
struct Groups {
    std::size_t count = 0;
    std::size_t digits = 0;
    bool bracketed = false;
    bool zeroLed = false;
    bool decimal = false;
};

// A run of digits and points at `at`; advances past it. Nothing when it holds no digit.
bool readNumber(std::string_view text, std::size_t& at, Groups& groups)
{
    std::size_t parts = 0;
    std::size_t points = 0;
    bool first = true;
    while (at < text.size() && (isDigit(text[at]) || text[at] == '.')) {
        if (text[at] == '.') {
            ++points;
            ++at;
            first = false;
            continue;
        }
        const std::size_t length = digitRun(text, at);
        // Only the start of the run counts, and a single zero does not: "0.5" and "1.05" are not
        // zero-led, "010" is.
        if (first && length > 1 && text[at] == '0')
            groups.zeroLed = true;
        groups.digits += length;
        ++parts;
        at += length;
        first = false;
    }
    if (parts == 0)
        return false;
    // "3.14" has one point and counts as one decimal group; "555.123.4567" has two points and
    // counts as three groups with ten digits.
    groups.count += points == 1 ? 1 : parts;
    groups.decimal = groups.decimal || points == 1;
    return true;
}

// "(" digits ")" at `at`; advances past it.
bool readBracketed(std::string_view text, std::size_t& at, Groups& groups)
{
    const std::size_t length = digitRun(text, at + 1);
    const std::size_t close = at + 1 + length;
    if (length == 0 || close >= text.size() || text[close] != ')')
        return false;
    groups.count += 1;
    groups.digits += length;
    groups.bracketed = true;
    at = close + 1;
    return true;
}

}  // namespace

bool isWrittenIdentifier(std::string_view text)
{
    std::size_t at = 0;
    const bool plus = text.starts_with('+');
    if (plus) {
        // Spaces may follow the plus, but a hyphen stops this loop and is then refused below, as
        // no group has been read: "+-5" is false.
        for (++at; at < text.size() && text[at] != '-' && joinerLength(text, at);)
            at += joinerLength(text, at);
    }
    Groups groups;
    bool afterGroup = false;
    while (at < text.size()) {
        if (const std::size_t joiner = joinerLength(text, at)) {
            if (groups.count == 0)
                return false;  // a leading minus makes a negative number
            // Joiners may repeat, so "12 - 34" reads like "12-34".
            at += joiner;
            afterGroup = false;
            continue;
        }
        // Only a bracketed group runs straight into the next ("(0)20").
        if (afterGroup && text[at - 1] != ')')
            return false;
        if (text[at] == '(' ? !readBracketed(text, at, groups) : !readNumber(text, at, groups))
            return false;
        afterGroup = true;
    }
    // The text must end in a group: "555-", a lone "+" and an empty text are all false.
    if (!afterGroup)
        return false;
    // Fraction digits belong to amounts, not to numbers written down: "1234.56 - 789.01 - 0.5".
    const bool manyDigits = !groups.decimal && groups.count >= identifierGroups && groups.digits >= identifierDigits;
    return plus || groups.bracketed || groups.zeroLed || manyDigits;
}

bool isWrittenDate(std::string_view text)
{
    std::size_t lengths[3] = {};
    std::size_t at = 0;
    char joiner = 0;
    for (std::size_t group = 0; group < 3; ++group) {
        if (group > 0) {
            if (at >= text.size() ||
                (group == 1 ? std::string_view("/.-").find(text[at]) == std::string_view::npos : text[at] != joiner))
                return false;
            joiner = text[at++];
        }
        lengths[group] = digitRun(text, at);
        at += lengths[group];
    }
    if (at != text.size())
        return false;
    auto dayOrMonth = [](std::size_t length) { return length == 1 || length == 2; };
    if (lengths[0] == 4)
        return dayOrMonth(lengths[1]) && dayOrMonth(lengths[2]);
    if (!dayOrMonth(lengths[0]) || !dayOrMonth(lengths[1]))
        return false;
    if (lengths[2] == 4)
        return true;
    if (lengths[2] != 2)
        return false;
    return joiner == '/' || (joiner == '.' && lengths[0] == 2 && lengths[1] == 2);
}

bool commasGroupThousands(std::string_view text)
{
    for (std::size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', comma + 1)) {
        std::size_t start = comma;
        while (start > 0 && isDigit(text[start - 1]))
            --start;
        // Digits right after a point are a fraction, so "1.234,567" fails; so does a comma with no
        // digit before it.
        const bool wholePart = start < comma && (start == 0 || text[start - 1] != '.');
        if (!wholePart || digitRun(text, comma + 1) != 3)
            return false;
    }
    return true;
}

}  // namespace clipmara::NumberShapes
