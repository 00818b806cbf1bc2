#include "history/HistoryEntry.h"

#include "history/UnicodeText.h"
#include "base/Graphemes.h"
#include "base/Utf8.h"

namespace clipmara {

namespace {

constexpr std::size_t previewLength = 80;

// U+000A to U+000D, U+0085, U+2028 and U+2029.
std::size_t firstLineEnd(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x0A && byte <= 0x0D)
            return i;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85)
            return i;
        if (byte == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80) {
            const auto last = static_cast<unsigned char>(text[i + 2]);
            if (last == 0xA8 || last == 0xA9)
                return i;
        }
    }
    return text.size();
}

}  // namespace

HistoryEntry HistoryEntry::make(std::string text, std::string mode, std::optional<std::string> detectedType,
    std::optional<std::string> action, bool isIntentFulfilled, double now)
{
    return HistoryEntry(HistoryRecord{Uuid::random(), std::move(text), now, std::move(mode), std::move(detectedType),
        std::move(action), isIntentFulfilled});
}

HistoryEntry::HistoryEntry(HistoryRecord record)
{
    // A large text is searched by its beginning: a second form of the whole would double what it holds.
    std::string_view searched = record.text;
    if (searched.size() > searchedSize)
        searched = searched.substr(0, Utf8::previousStart(searched, searchedSize + 1));
    std::string folded = UnicodeText::searchForm(searched);
    std::optional<std::string> searchForm;
    if (folded != record.text)
        searchForm = std::move(folded);
    stored = std::make_shared<const Stored>(Stored{std::move(record), std::move(searchForm)});
}

std::string HistoryEntry::preview() const
{
    const std::string_view line = std::string_view(text()).substr(0, firstLineEnd(text()));
    return std::string(Graphemes::prefix(line, previewLength));
}

std::string_view HistoryEntry::searchForm() const
{
    return stored->searchForm ? std::string_view(*stored->searchForm) : std::string_view(text());
}

}  // namespace clipmara
