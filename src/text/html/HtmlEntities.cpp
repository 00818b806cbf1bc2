/*
 * Replaces character references in HTML text with the characters they stand for, in one pass from
 * left to right. At each "&" decodeHTMLEntities tries the fixed table first and numericReference
 * second; what neither accepts stays as written. Replaced text is not read again, so "&amp;lt;"
 * becomes "&lt;" and not "<".
 */
#include "text/TextProcessor.h"
#include "base/Utf8.h"

#include <array>
#include <cstdint>
#include <optional>

namespace clipmara {

namespace {

struct FixedReference {
    std::string_view reference;
    std::string_view replacement;
};

// Matched exactly, with case and the ";". Since the table comes first, "&#160;" takes its
// replacement from here, while "&#xA0;" goes through numericReference.
constexpr std::array<FixedReference, 8> fixedReferences{{
    {"&amp;", "&"},
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&quot;", "\""},
    {"&apos;", "'"},
    {"&#39;", "'"},
    {"&nbsp;", " "},
    {"&#160;", " "},
}};

// Gives -1 for a character that is no digit in the base, which ends the digit loop in
// numericReference.
int digitValue(char c, int base)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct NumericReference {
    std::size_t length;  // from "&" to ";" inclusive
    std::optional<char32_t> character;
};

// "&#digits;" or "&#xhexdigits;" at the offset. The character is there when the number is a
// Unicode scalar value other than U+0000: a NUL in clipboard text cuts it short for most readers.
std::optional<NumericReference> numericReference(std::string_view text, std::size_t at)
{
    std::size_t p = at + 2;
    int base = 10;
    if (p < text.size() && text[p] == 'x') {
        base = 16;
        ++p;
    }
    const std::size_t digitsBegin = p;
    std::uint64_t value = 0;
    bool tooLarge = false;
    while (p < text.size() && digitValue(text[p], base) >= 0) {
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digitValue(text[p], base));
        if (value > 0x10FFFF) {
            tooLarge = true;
            value = 0x110000;  // stays too large however many digits follow
        }
        ++p;
    }
    // Rejects "&#;", "&#x;" and a number that the text's end or another character cuts off before
    // its ";".
    if (p == digitsBegin || p >= text.size() || text[p] != ';')
        return std::nullopt;
    // Surrogates are no characters on their own and have no valid UTF-8 form, so "&#xD83D;" yields
    // a length but no character and the caller leaves it in place.
    const bool scalar = !tooLarge && value != 0 && !(value >= 0xD800 && value <= 0xDFFF);
    return NumericReference{p + 1 - at, scalar ? std::optional(static_cast<char32_t>(value)) : std::nullopt};
}

}  // namespace

std::string TextProcessor::decodeHTMLEntities(std::string_view text)
{
    std::string out;
    // Enough for the whole result, as each replacement is shorter than its reference.
    out.reserve(text.size());
    // Everything before this offset is already in `out`. A reference that is not recognised leaves
    // it alone, so that text goes out with the next copy.
    std::size_t copied = 0;
    for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        std::string_view replacement;
        std::size_t length = 0;
        for (const FixedReference& fixed : fixedReferences) {
            if (text.substr(at, fixed.reference.size()) == fixed.reference) {
                replacement = fixed.reference;
                length = fixed.reference.size();
                replacement = fixed.replacement;
                break;
            }
        }
        // Declared outside the block below because `replacement` may point into it until the
        // append.
        std::string decoded;
        if (length == 0 && at + 1 < text.size() && text[at + 1] == '#') {
            const auto numeric = numericReference(text, at);
            if (numeric && numeric->character) {
                Utf8::append(decoded, *numeric->character);
                replacement = decoded;
                length = numeric->length;
            }
        }
        if (length == 0)
            continue;
        out.append(text.substr(copied, at - copied));
        out.append(replacement);
        copied = at + length;
        // The loop searches from at + 1, so this resumes exactly at `copied` and finds a reference
        // that follows directly, as in "&lt;&gt;".
        at = copied - 1;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace clipmara
