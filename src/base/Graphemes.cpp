#include "base/Graphemes.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <memory>
#include <optional>
#include <utility>

namespace clipmara::Graphemes {

icu::BreakIterator* characterIterator()
{
    // Building a break iterator loads rules; one per thread is plenty.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> built(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(built) : nullptr;
    }();
    return iterator.get();
}

namespace {

bool isAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

// ASCII is one character a byte, CR LF aside. A boundary is only sure where ASCII follows too: a
// combining mark or a joiner would attach to the byte before it. Text that is not plain ASCII up to
// the limit is left to ICU, whose break iterator costs a megabyte resident once loaded.
std::optional<std::pair<std::size_t, std::size_t>> walkAscii(std::string_view text, std::size_t limit)
{
    std::size_t passed = 0;
    std::size_t offset = 0;
    while (offset < text.size() && passed < limit) {
        if (!isAscii(text[offset]))
            return std::nullopt;
        std::size_t next = offset + 1;
        if (text[offset] == '\r' && next < text.size() && text[next] == '\n')
            ++next;
        if (next < text.size() && !isAscii(text[next]))
            return std::nullopt;
        ++passed;
        offset = next;
    }
    return std::pair{passed, offset};
}

// Walks at most `limit` boundaries; returns how many it passed and the byte offset it stopped at.
std::pair<std::size_t, std::size_t> walk(std::string_view text, std::size_t limit)
{
    if (text.empty() || limit == 0)
        return {0, 0};
    if (const auto ascii = walkAscii(text, limit))
        return *ascii;
    icu::BreakIterator* iterator = characterIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText input = UTEXT_INITIALIZER;
    utext_openUTF8(&input, text.data(), static_cast<int64_t>(text.size()), &status);
    if (!iterator || U_FAILURE(status)) {
        utext_close(&input);
        // Without ICU's data, bytes are the best we can do.
        const std::size_t n = std::min(limit, text.size());
        return {n, n};
    }
    iterator->setText(&input, status);
    std::size_t passed = 0;
    std::size_t offset = 0;
    int32_t boundary = iterator->first();
    while (passed < limit && (boundary = iterator->next()) != icu::BreakIterator::DONE) {
        ++passed;
        offset = static_cast<std::size_t>(boundary);
    }
    // Detach the iterator from the bytes before they may go away.
    static const icu::UnicodeString empty;
    iterator->setText(empty);
    utext_close(&input);
    return {passed, offset};
}

}  // namespace

std::size_t count(std::string_view text, std::size_t limit)
{
    return walk(text, limit).first;
}

std::string_view prefix(std::string_view text, std::size_t n)
{
    return text.substr(0, walk(text, n).second);
}

}  // namespace clipmara::Graphemes
