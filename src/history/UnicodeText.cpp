#include "history/UnicodeText.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace clipmara {

namespace {

// Most history texts are ASCII, which is its own composed form and lower-cases letter by letter.
bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string composedUnicode(const icu::UnicodeString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    static const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    std::string result;
    if (nfc == nullptr)
        return text.toUTF8String(result);
    const icu::UnicodeString normalized = nfc->normalize(text, status);
    return U_SUCCESS(status) ? normalized.toUTF8String(result) : text.toUTF8String(result);
}

// ICU strings hold at most 2^31-1 units; no clipboard text comes near that, and the cut keeps the rest defined.
constexpr std::size_t maximumLength = 0x7FFFFFFF;

icu::UnicodeString unicode(std::string_view text)
{
    text = text.substr(0, maximumLength);
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

bool isTrimmed(UChar32 c)
{
    if (c < 0)
        return false;
    if ((c >= 0x09 && c <= 0x0D) || c == 0x85)
        return true;
    const auto type = u_charType(c);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

}  // namespace

std::string UnicodeText::composed(std::string_view text)
{
    if (isAscii(text))
        return std::string(text);
    return composedUnicode(unicode(text));
}

std::string UnicodeText::searchForm(std::string_view text)
{
    if (isAscii(text)) {
        std::string lower(text);
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return lower;
    }
    icu::UnicodeString folded = unicode(text);
    folded.toLower(icu::Locale::getRoot());
    return composedUnicode(folded);
}

std::string_view UnicodeText::trimmed(std::string_view text)
{
    if (text.size() > maximumLength)
        return text;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t begin = 0;
    while (begin < length) {
        std::int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (!isTrimmed(c))
            break;
        begin = next;
    }
    std::int32_t end = length;
    while (end > begin) {
        std::int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, begin, previous, c);
        if (!isTrimmed(c))
            break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

bool UnicodeText::canonicallyEqual(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    if (isAscii(a) && isAscii(b))
        return false;
    return composed(a) == composed(b);
}

bool UnicodeText::canonicallyLess(std::string_view a, std::string_view b)
{
    // UTF-8 byte order is scalar-value order.
    return composed(a) < composed(b);
}

}  // namespace clipmara
