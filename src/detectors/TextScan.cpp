#include "detectors/TextScan.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace clipmara::TextScan {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

char32_t previous(std::string_view text, std::size_t& end)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t i = static_cast<int32_t>(end);
    UChar32 c = 0;
    U8_PREV(bytes, 0, i, c);
    end = static_cast<std::size_t>(i);
    return c < 0 ? replacementCharacter : static_cast<char32_t>(c);
}

template <typename Predicate>
std::string_view trim(std::string_view text, Predicate strip)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t after = begin;
        if (!strip(next(text, after)))
            break;
        begin = after;
    }
    std::string_view rest = text.substr(begin);
    std::size_t end = rest.size();
    while (end > 0) {
        // U8_PREV takes int32 offsets: step back through a window of the last few bytes only.
        const std::size_t window = end > 8 ? end - 8 : 0;
        std::string_view tail = rest.substr(window, end - window);
        std::size_t local = tail.size();
        const char32_t c = previous(tail, local);
        if (!strip(c))
            break;
        end = window + local;
    }
    return rest.substr(0, end);
}

}  // namespace

char32_t next(std::string_view text, std::size_t& offset)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data() + offset);
    const int32_t length = static_cast<int32_t>(std::min<std::size_t>(text.size() - offset, 4));
    int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    offset += static_cast<std::size_t>(i);
    return c < 0 ? replacementCharacter : static_cast<char32_t>(c);
}

bool isSpace(char32_t c)
{
    return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isNumeric(char32_t c)
{
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

std::string_view trimSpaces(std::string_view text)
{
    return trim(text, isSpace);
}

std::string_view trimWhitespace(std::string_view text)
{
    return trim(text, [](char32_t c) { return u_isUWhiteSpace(static_cast<UChar32>(c)) != 0; });
}

std::size_t finalLineTerminatorLength(std::string_view text)
{
    if (text.ends_with("\r\n"))
        return 2;
    if (text.ends_with('\n') || text.ends_with('\r') || text.ends_with('\v') || text.ends_with('\f'))
        return 1;
    if (text.ends_with("\u0085"))
        return 2;
    if (text.ends_with("\u2028") || text.ends_with("\u2029"))
        return 3;
    return 0;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

}  // namespace clipmara::TextScan
