#include "history/UnicodeText.h"

#include "base/Utf8.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/ucasemap.h>

#include <algorithm>

namespace clipmara {

namespace {

// ICU takes lengths as 32-bit integers; no clipboard text comes near that, and the cut keeps the rest defined.
constexpr std::size_t maximumLength = 0x7FFFFFFF;

// Most history texts are ASCII, which is its own composed form and lower-cases letter by letter.
bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string composedUtf8(std::string text)
{
    UErrorCode status = U_ZERO_ERROR;
    static const icu::Normalizer2* const nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::StringPiece piece(text.data(), static_cast<std::int32_t>(std::min(text.size(), maximumLength)));
    status = U_ZERO_ERROR;
    if (nfc == nullptr || nfc->isNormalizedUTF8(piece, status) || U_FAILURE(status))
        return text;
    std::string result;
    icu::StringByteSink<std::string> sink(&result, piece.length());
    nfc->normalizeUTF8(0, piece, sink, nullptr, status);
    return U_SUCCESS(status) ? result : text;
}

// The full lower-case mapping of the root locale.
std::string lowerUtf8(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    static UCaseMap* const rootCaseMap = ucasemap_open("", 0, &status);
    if (rootCaseMap == nullptr)
        return std::string(text);
    text = text.substr(0, maximumLength);
    // Lower-casing mostly keeps the length; a longer result is asked for again at its exact size.
    std::string lower(text.size(), '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        const std::int32_t length = ucasemap_utf8ToLower(rootCaseMap, lower.data(),
            static_cast<std::int32_t>(std::min(lower.size(), maximumLength)), text.data(),
            static_cast<std::int32_t>(text.size()), &status);
        if (U_SUCCESS(status)) {
            lower.resize(static_cast<std::size_t>(length));
            return lower;
        }
        if (status != U_BUFFER_OVERFLOW_ERROR)
            break;
        lower.resize(static_cast<std::size_t>(length));
    }
    return std::string(text);
}

}  // namespace

std::string UnicodeText::composed(std::string_view text)
{
    if (isAscii(text))
        return std::string(text);
    return composedUtf8(std::string(text));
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
    // Straight on UTF-8: every entry is folded when loaded, so this runs for thousands of texts at start.
    return composedUtf8(lowerUtf8(text));
}

std::string_view UnicodeText::trimmed(std::string_view text)
{
    return Utf8::trim(text, Utf8::isPatternSpace);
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
