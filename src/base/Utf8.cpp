#include "base/Utf8.h"

#include <unicode/unistr.h>

namespace clipmara::Utf8 {

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at the offset, or 0 (Unicode's table of well-formed
// byte sequences: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t sequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    // Each branch compares this with the length it needs before it reads further bytes, so a
    // sequence cut off by the end of the text gives 0.
    const std::size_t left = text.size() - at;
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF)
        return left >= 2 && isContinuation(byte(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !isContinuation(byte(1)) || !isContinuation(byte(2)))
            return 0;
        // After E0 a second byte below A0 would be overlong (under U+0800); after ED one above 9F
        // would be a surrogate.
        if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F))
            return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !isContinuation(byte(1)) || !isContinuation(byte(2)) || !isContinuation(byte(3)))
            return 0;
        // After F0 a second byte below 90 would be overlong (under U+10000); after F4 one above 8F
        // would pass U+10FFFF.
        if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

}  // namespace

Decoded decode(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t length = sequenceLength(text, at);
    if (length == 0)
        return {U'\uFFFD', 1};
    // The mask keeps the lead byte's payload, and each continuation byte adds six bits. For E2 82
    // AC the length is 3 and the mask 0x0F, so c goes 0x2, 0x82, 0x20AC.
    char32_t c = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    return {c, length};
}

std::size_t previousStart(std::string_view text, std::size_t at, std::size_t floor)
{
    // Needs `at` above `floor`; at 0 the subtraction would wrap around.
    std::size_t start = at - 1;
    // Steps back over continuation bytes, to four bytes before `at` at the furthest, the longest
    // sequence there is.
    while (start > floor && at - start < 4 && isContinuation(static_cast<unsigned char>(text[start])))
        --start;
    // A stray continuation byte stands for itself.
    if (decode(text, start).length != at - start)
        return at - 1;
    return start;
}

bool isValid(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = sequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::string sanitized(std::string_view text)
{
    std::string result;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))).toUTF8String(result);
    return result;
}

void append(std::string& out, char32_t c)
{
    // The bounds are where one more byte becomes necessary. The value is not checked, so the
    // output is well formed only if c is a Unicode scalar value.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

// General category Zs.
bool isSpaceSeparator(char32_t c)
{
    return c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
        c == 0x3000;
}

}  // namespace

bool isPatternSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029 || isSpaceSeparator(c);
}

bool isWhiteSpace(char32_t c)
{
    return c == 0x09 || isSpaceSeparator(c);
}

bool isWhiteSpaceOrLineBreak(char32_t c)
{
    // Differs from isPatternSpace in one character: the range starts at 0x0A, so the tab is not
    // included.
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029 || isSpaceSeparator(c);
}

std::size_t skipPatternSpaces(std::string_view text, std::size_t at)
{
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        // ASCII bytes are tested without decoding, which keeps the common case cheap. An
        // ill-formed byte decodes as U+FFFD, which is no space, and ends the run.
        if (c < 0x80) {
            if (!isPatternSpace(c))
                break;
            ++at;
            continue;
        }
        const Decoded decoded = decode(text, at);
        if (!isPatternSpace(decoded.codePoint))
            break;
        at += decoded.length;
    }
    return at;
}

std::size_t patternSpacesBefore(std::string_view text, std::size_t at, std::size_t floor)
{
    // The condition also meets previousStart's need for `at` above `floor`. With "a  b", `at` 3
    // and `floor` 0, the result is 1.
    while (at > floor) {
        const std::size_t start = previousStart(text, at, floor);
        if (!isPatternSpace(decode(text, start).codePoint))
            break;
        at = start;
    }
    return at;
}

bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word)
{
    // The first test keeps the unsigned subtraction in the second from wrapping.
    if (at > text.size() || text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        char c = text[at + i];
        // Only the text is lowered, so `word` must be given in lower case; a capital letter in it
        // can never match.
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

}  // namespace clipmara::Utf8
