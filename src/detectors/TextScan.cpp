/*
 * Scans and edits UTF-8 text, with ICU decoding the code points and supplying their numeric type.
 * The functions keep no state: a caller passes the same offset to next again and again until it
 * reaches the size of the text.
 */
#include "detectors/TextScan.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace clipmara::TextScan {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

}  // namespace

char32_t next(std::string_view text, std::size_t& offset)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data() + offset);
    // No UTF-8 sequence is longer than four bytes, and the cap keeps the length within int32_t for
    // huge texts. The offset must be below the text's size.
    const int32_t length = static_cast<int32_t>(std::min<std::size_t>(text.size() - offset, 4));
    int32_t i = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    offset += static_cast<std::size_t>(i);
    return c < 0 ? replacementCharacter : static_cast<char32_t>(c);
}

bool isNumeric(char32_t c)
{
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

std::size_t finalLineTerminatorLength(std::string_view text)
{
    // Tested before the lone "\n", which would match too and give 1.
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
    // An empty pattern matches at every position, so the loop would not end.
    if (from.empty())
        return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

}  // namespace clipmara::TextScan
