#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Byte-level helpers for scanning UTF-8 text. They work on UTF-8 directly because whole clipboard
// texts are scanned and the scans must stay linear and fast.
namespace clipmara::Utf8 {

struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 1;
};

// The code point that starts at the offset. A byte that starts no well-formed sequence decodes as
// U+FFFD of length 1, so a scan always moves on.
Decoded decode(std::string_view text, std::size_t at);
// The offset where the code point that ends at `at` begins (never below `floor`).
std::size_t previousStart(std::string_view text, std::size_t at, std::size_t floor = 0);

bool isValid(std::string_view text);
// Ill-formed sequences replaced by U+FFFD, the way ICU converts such text.
std::string sanitized(std::string_view text);
void append(std::string& out, char32_t codePoint);

// What the regular expression class \s matches in ICU: the Unicode White_Space property.
bool isPatternSpace(char32_t c);
// General category Zs, and the tab.
bool isWhiteSpace(char32_t c);
// General category Z (Zs, Zl, Zp), U+000A–U+000D and U+0085.
bool isWhiteSpaceOrLineBreak(char32_t c);

// The end of the run of \s characters that starts at the offset.
std::size_t skipPatternSpaces(std::string_view text, std::size_t at);
// The start of the run of \s characters that ends at the offset, not below `floor`.
std::size_t patternSpacesBefore(std::string_view text, std::size_t at, std::size_t floor);

// The text without the code points at either end for which `strip` holds.
template <typename Predicate> std::string_view trim(std::string_view text, Predicate strip)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        const Decoded decoded = decode(text, begin);
        if (!strip(decoded.codePoint))
            break;
        begin += decoded.length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t start = previousStart(text, end, begin);
        if (!strip(decode(text, start).codePoint))
            break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

// Whether text[at…] begins with the word, ASCII letters compared without case.
bool startsWithNoCase(std::string_view text, std::size_t at, std::string_view word);

}  // namespace clipmara::Utf8
