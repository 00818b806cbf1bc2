#include "history/HistoryEntry.h"

#include "history/SpilledText.h"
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
        // In UTF-8, U+0085 is C2 85, and U+2028 and U+2029 are E2 80 A8 and E2 80 A9. The length
        // is tested first, so a sequence cut off at the end is passed over. For "ab\r\ncd" the
        // result is 2.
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
        std::move(action), isIntentFulfilled, false});
}

HistoryEntry::HistoryEntry(HistoryRecord record)
{
    // A large text is searched by its beginning: a second form of the whole would double what it holds.
    std::string_view searched = record.text;
    if (searched.size() > searchedSize)
        searched = searched.substr(0, Utf8::previousStart(searched, searchedSize + 1));
    std::string folded = UnicodeText::searchForm(searched);
    std::optional<std::string> searchForm;
    if (folded != searched)
        searchForm = std::move(folded);
    const std::size_t searchedLength = searched.size();
    fields = std::make_shared<const Fields>(record.id, record.timestamp, std::move(record.mode),
        std::move(record.detectedType), std::move(record.action), record.isIntentFulfilled, record.isPinned);
    body = std::make_shared<const Body>(Body{std::move(record.text), nullptr, searchedLength, std::move(searchForm)});
}

HistoryEntry::HistoryEntry(std::shared_ptr<const Fields> fields, std::shared_ptr<const Body> body)
    : fields(std::move(fields)),
      body(std::move(body))
{ }

HistoryEntry HistoryEntry::keptOnDisk(const std::filesystem::path& folder) const
{
    if (body->spilled || body->inMemory.size() <= spillSize)
        return *this;
    std::shared_ptr<const SpilledText> spilled = SpilledText::write(body->inMemory, folder);
    if (!spilled)
        return *this;
    // What stays in memory is exactly the part the search form was made of.
    std::string beginning = body->inMemory.substr(0, body->searchedLength);
    return HistoryEntry(fields,
        std::make_shared<const Body>(
            Body{std::move(beginning), std::move(spilled), body->searchedLength, body->searchForm}));
}

HistoryEntry HistoryEntry::fulfilled(std::string action, double now) const
{
    return fulfilled(std::move(action), now, Uuid::random());
}

HistoryEntry HistoryEntry::fulfilled(std::string action, double now, const Uuid& id) const
{
    return HistoryEntry(std::make_shared<const Fields>(
                            id, now, fields->mode, fields->detectedType, std::move(action), true, fields->isPinned),
        body);
}

HistoryEntry HistoryEntry::pinned(bool isPinned) const
{
    Fields changed = *fields;
    changed.isPinned = isPinned;
    return HistoryEntry(std::make_shared<const Fields>(std::move(changed)), body);
}

HistoryEntry HistoryEntry::restamped(double now) const
{
    Fields changed = *fields;
    changed.timestamp = now;
    return HistoryEntry(std::make_shared<const Fields>(std::move(changed)), body);
}

std::optional<std::string> HistoryEntry::readText() const
{
    if (body->spilled)
        return body->spilled->read();
    return body->inMemory;
}

std::string HistoryEntry::text() const
{
    // Callers that must not take a shortened text for the whole need readText() instead.
    if (std::optional<std::string> whole = readText())
        return std::move(*whole);
    return body->inMemory;
}

std::size_t HistoryEntry::textSize() const
{
    return body->spilled ? body->spilled->size() : body->inMemory.size();
}

bool HistoryEntry::isTextOnDisk() const
{
    return body->spilled != nullptr;
}

HistoryRecord HistoryEntry::record() const
{
    return HistoryRecord{fields->id, text(), fields->timestamp, fields->mode, fields->detectedType, fields->action,
        fields->isIntentFulfilled, fields->isPinned};
}

std::string HistoryEntry::preview() const
{
    const std::string_view text = body->inMemory;
    return std::string(Graphemes::prefix(text.substr(0, firstLineEnd(text)), previewLength));
}

std::string_view HistoryEntry::searchForm() const
{
    return body->searchForm ? std::string_view(*body->searchForm)
                            : std::string_view(body->inMemory).substr(0, body->searchedLength);
}

}  // namespace clipmara
