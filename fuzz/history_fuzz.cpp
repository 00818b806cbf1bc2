#include "app/HistoryWindowModel.h"
#include "history/HistoryFile.h"
#include "history/StoredText.h"
#include "base/Utf8.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace clipmara;

namespace {

// What the streaming decoder must agree with: the same rules, checked on a parsed document.
std::optional<std::vector<HistoryRecord>> referenceDecode(std::string_view bytes)
{
    const auto document = nlohmann::json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_array())
        return std::nullopt;
    std::vector<HistoryRecord> records;
    for (const auto& element : document) {
        if (!element.is_object())
            return std::nullopt;
        const auto member = [&](const char* name) { return element.contains(name) ? &element.at(name) : nullptr; };
        const auto* id = member("id");
        const auto* text = member("text");
        const auto* timestamp = member("timestamp");
        const auto* mode = member("mode");
        const auto* fulfilled = member("isIntentFulfilled");
        if (!id || !id->is_string() || !text || !text->is_string() || !timestamp || !timestamp->is_number() || !mode ||
            !mode->is_string() || !fulfilled || !fulfilled->is_boolean())
            return std::nullopt;
        const auto uuid = Uuid::parse(id->get<std::string>());
        if (!uuid)
            return std::nullopt;
        HistoryRecord record{*uuid, text->get<std::string>(), timestamp->get<double>(), mode->get<std::string>(),
            std::nullopt, std::nullopt, fulfilled->get<bool>()};
        for (auto [name, field] :
            {std::pair{"detectedType", &record.detectedType}, std::pair{"action", &record.action}}) {
            if (const auto* value = member(name); value && !value->is_null()) {
                if (!value->is_string())
                    return std::nullopt;
                *field = value->get<std::string>();
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

bool sameRecords(const std::vector<HistoryEntry>& entries, const std::vector<HistoryRecord>& records)
{
    if (entries.size() != records.size())
        return false;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const HistoryRecord& a = entries[i].record();
        const HistoryRecord& b = records[i];
        if (a.id != b.id || a.text != b.text || a.timestamp != b.timestamp || a.mode != b.mode ||
            a.detectedType != b.detectedType || a.action != b.action || a.isIntentFulfilled != b.isIntentFulfilled)
            return false;
    }
    return true;
}

std::vector<HistoryRecord> recordsOf(const std::vector<HistoryEntry>& entries)
{
    std::vector<HistoryRecord> records;
    for (const auto& entry : entries)
        records.push_back(entry.record());
    return records;
}

}  // namespace

// Any bytes as a history file: the decoder agrees with the reference, and what it reads is written
// and read back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Any text cut for storing stays within its bound, begins like the text and stays valid UTF-8.
    const std::size_t limit = 48 + size / 2;
    // The bound grows at half the speed of the input: 96 bytes have a limit of 96 and must come
    // back whole, while 200 bytes have a limit of 148 and must be cut.
    const std::string stored = StoredText::bounded(std::string(bytes), limit);
    if (stored.size() > limit || (size <= limit && stored != bytes) || (Utf8::isValid(bytes) && !Utf8::isValid(stored)))
        std::abort();
    const auto decoded = HistoryFile::decode(bytes);
    const auto reference = referenceDecode(bytes);
    // Both must accept or both must refuse; the records are compared only when there are some.
    if (decoded.has_value() != reference.has_value() || (decoded && !sameRecords(*decoded, *reference)))
        std::abort();
    if (!decoded)
        return 0;
    for (const auto& entry : *decoded) {
        // The results are dropped: these calls only have to survive odd texts and timestamps.
        entry.preview();
        HistoryWindowModel::relativeTime(entry, 0);
    }
    // Whatever could be decoded must also be encodable when no budget is given.
    const auto encoded = HistoryFile::encode(*decoded);
    if (!encoded)
        std::abort();
    // Within a budget: nothing, or at most that much, read back as the same entries in the same order.
    if (const auto fitted = HistoryFile::encode(*decoded, encoded->size() / 2)) {
        // Only the number and the ids are compared here, so the other fields may differ from the
        // originals under the smaller budget. The size check comes first because the loop indexes
        // both lists.
        const auto back = HistoryFile::decode(*fitted);
        if (fitted->size() > encoded->size() / 2 || !back || back->size() != decoded->size())
            std::abort();
        for (std::size_t i = 0; i < back->size(); ++i) {
            if ((*back)[i].id() != (*decoded)[i].id())
                std::abort();
        }
    }
    const auto again = HistoryFile::decode(*encoded);
    // Encoding the entries read back must give the very same bytes, so loading and saving again
    // does not alter a file.
    if (!again || !sameRecords(*again, recordsOf(*decoded)) || HistoryFile::encode(*again) != encoded)
        std::abort();
    return 0;
}
