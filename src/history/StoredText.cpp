#include "history/StoredText.h"

#include "base/Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

namespace clipmara {

namespace {

// How far before the cut a character boundary is looked for, and how much after it decides whether
// the cut itself is one (a combining mark or a joiner right after it would not be).
constexpr std::size_t lookBehind = 1024;
constexpr std::size_t lookAhead = 64;

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The last code point boundary at or before the offset.
std::size_t codePointStart(const std::string& text, std::size_t at)
{
    for (int step = 0; step < 3 && at > 0 && at < text.size() && isContinuationByte(text[at]); ++step)
        --at;
    return at;
}

// The last boundary between user-perceived characters at or before the offset, found in a window
// around it so a huge text costs no more than a small one; a code point boundary when the window
// holds none (one enormous cluster) or ICU is not at hand.
std::size_t characterStart(const std::string& text, std::size_t at)
{
    const std::size_t fallback = codePointStart(text, at);
    icu::BreakIterator* iterator = Graphemes::characterIterator();
    if (iterator == nullptr)
        return fallback;
    const std::size_t from = codePointStart(text, at > lookBehind ? at - lookBehind : 0);
    const std::size_t to = std::min(text.size(), at + lookAhead);
    UErrorCode status = U_ZERO_ERROR;
    UText window = UTEXT_INITIALIZER;
    utext_openUTF8(&window, text.data() + from, static_cast<int64_t>(to - from), &status);
    std::size_t cut = fallback;
    if (U_SUCCESS(status)) {
        iterator->setText(&window, status);
        const auto offset = static_cast<int32_t>(fallback - from);
        const int32_t boundary = U_FAILURE(status) ? 0
            : iterator->isBoundary(offset)         ? offset
                                                   : iterator->preceding(offset);
        if (boundary > 0)
            cut = from + static_cast<std::size_t>(boundary);
        static const icu::UnicodeString empty;
        iterator->setText(empty);
    }
    utext_close(&window);
    return cut;
}

}  // namespace

std::string StoredText::bounded(std::string text, std::size_t limit)
{
    if (text.size() <= limit)
        return text;
    const std::string note = "\u2026\n[cut from " + std::to_string(text.size()) + " bytes]";
    const std::size_t room = limit > note.size() ? limit - note.size() : 0;
    text.resize(characterStart(text, room));
    text += note;
    // Give back the memory of the whole copy.
    text.shrink_to_fit();
    return text;
}

}  // namespace clipmara
