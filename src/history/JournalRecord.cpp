#include "history/JournalRecord.h"

#include "history/HistoryFile.h"
#include "history/JsonWriting.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace clipmara {

JournalRecord JournalRecord::added(HistoryEntry entry, double at)
{
    JournalRecord record;
    record.change = Change::added;
    record.at = at;
    record.entry = std::move(entry);
    return record;
}

JournalRecord JournalRecord::fulfilled(const Uuid& id, const HistoryEntry& replacement)
{
    JournalRecord record;
    record.change = Change::fulfilled;
    record.at = replacement.timestamp();
    record.id = id;
    record.newId = replacement.id();
    record.action = replacement.action().value_or(std::string());
    return record;
}

JournalRecord JournalRecord::deleted(const Uuid& id, double at)
{
    JournalRecord record;
    record.change = Change::deleted;
    record.at = at;
    record.id = id;
    return record;
}

JournalRecord JournalRecord::cleared(double at)
{
    JournalRecord record;
    record.change = Change::cleared;
    record.at = at;
    return record;
}

JournalRecord JournalRecord::pinning(const Uuid& id, bool pinned, double at)
{
    JournalRecord record;
    record.change = Change::pinned;
    record.at = at;
    record.id = id;
    record.pinned = pinned;
    return record;
}

JournalRecord JournalRecord::copiedBack(const Uuid& id, double at)
{
    JournalRecord record;
    record.change = Change::copiedBack;
    record.at = at;
    record.id = id;
    return record;
}

namespace {

using Json = nlohmann::json;

constexpr std::pair<JournalRecord::Change, std::string_view> changeNames[] = {
    {JournalRecord::Change::added, "added"},
    {JournalRecord::Change::fulfilled, "fulfilled"},
    {JournalRecord::Change::deleted, "deleted"},
    {JournalRecord::Change::cleared, "cleared"},
    {JournalRecord::Change::pinned, "pinned"},
    {JournalRecord::Change::copiedBack, "copiedBack"},
};

std::string_view nameOf(JournalRecord::Change change)
{
    for (const auto& [each, name] : changeNames) {
        if (each == change)
            return name;
    }
    return {};
}

std::optional<Uuid> idIn(const Json& object, const char* member)
{
    const auto found = object.find(member);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    return Uuid::parse(found->get_ref<const std::string&>());
}

// An optional label: absent or null is none; anything but a string makes the entry unreadable.
bool readLabel(Json& object, const char* member, std::optional<std::string>& into)
{
    const auto found = object.find(member);
    if (found == object.end() || found->is_null())
        return true;
    if (!found->is_string())
        return false;
    into = std::move(found->get_ref<std::string&>());
    return true;
}

// The same rules as an element of the history file.
std::optional<HistoryRecord> entryIn(Json& object)
{
    if (!object.is_object())
        return std::nullopt;
    HistoryRecord record;
    const std::optional<Uuid> id = idIn(object, "id");
    const auto text = object.find("text");
    const auto timestamp = object.find("timestamp");
    const auto mode = object.find("mode");
    const auto fulfilled = object.find("isIntentFulfilled");
    if (!id || text == object.end() || !text->is_string() || timestamp == object.end() || !timestamp->is_number() ||
        mode == object.end() || !mode->is_string() || fulfilled == object.end() || !fulfilled->is_boolean())
        return std::nullopt;
    record.id = *id;
    record.text = std::move(text->get_ref<std::string&>());
    record.timestamp = timestamp->get<double>();
    record.mode = std::move(mode->get_ref<std::string&>());
    record.isIntentFulfilled = fulfilled->get<bool>();
    const auto pinned = object.find("isPinned");
    record.isPinned = pinned != object.end() && pinned->is_boolean() && pinned->get<bool>();
    if (!readLabel(object, "detectedType", record.detectedType) || !readLabel(object, "action", record.action))
        return std::nullopt;
    return record;
}

}  // namespace

std::optional<std::string> JournalRecords::encode(const JournalRecord& record)
{
    if (!std::isfinite(record.at))
        return std::nullopt;
    std::string out = R"({"change":")";
    out += nameOf(record.change);
    out += R"(","at":)";
    JsonWriting::appendNumber(out, record.at);
    switch (record.change) {
    case JournalRecord::Change::added: {
        if (!record.entry || !std::isfinite(record.entry->timestamp()))
            return std::nullopt;
        const std::optional<std::string> text = record.entry->readText();
        if (!text)
            return std::nullopt;
        out += R"(,"entry":)";
        HistoryFile::appendEntry(out, *record.entry, *text);
        break;
    }
    case JournalRecord::Change::fulfilled:
        out += R"(,"id":")";
        out += record.id.string();
        out += R"(","newId":")";
        out += record.newId.string();
        out += R"(","action":)";
        JsonWriting::appendString(out, record.action);
        break;
    case JournalRecord::Change::deleted:
    case JournalRecord::Change::copiedBack:
        out += R"(,"id":")";
        out += record.id.string();
        out += '"';
        break;
    case JournalRecord::Change::pinned:
        out += R"(,"id":")";
        out += record.id.string();
        out += record.pinned ? R"(","pinned":true)" : R"(","pinned":false)";
        break;
    case JournalRecord::Change::cleared:
        break;
    }
    out += '}';
    return out;
}

JournalRecords::Decoded JournalRecords::decode(std::string_view payload, const std::filesystem::path& spillFolder)
{
    Decoded decoded;
    Json object;
    try {
        object = Json::parse(payload);
    } catch (const Json::exception&) {
        return decoded;
    }
    if (!object.is_object())
        return decoded;
    const auto change = object.find("change");
    const auto at = object.find("at");
    if (change == object.end() || !change->is_string() || at == object.end() || !at->is_number())
        return decoded;
    JournalRecord record;
    record.at = at->get<double>();
    const std::string& name = change->get_ref<const std::string&>();
    bool known = false;
    for (const auto& [each, eachName] : changeNames) {
        if (eachName == name) {
            record.change = each;
            known = true;
        }
    }
    if (!known) {
        decoded.status = Decoded::Status::unknown;
        return decoded;
    }
    switch (record.change) {
    case JournalRecord::Change::added: {
        const auto entry = object.find("entry");
        if (entry == object.end())
            return decoded;
        std::optional<HistoryRecord> fields = entryIn(*entry);
        if (!fields)
            return decoded;
        HistoryEntry made(std::move(*fields));
        record.entry = spillFolder.empty() ? std::move(made) : made.keptOnDisk(spillFolder);
        break;
    }
    case JournalRecord::Change::fulfilled: {
        const std::optional<Uuid> id = idIn(object, "id");
        const std::optional<Uuid> newId = idIn(object, "newId");
        const auto action = object.find("action");
        if (!id || !newId || action == object.end() || !action->is_string())
            return decoded;
        record.id = *id;
        record.newId = *newId;
        record.action = std::move(action->get_ref<std::string&>());
        break;
    }
    case JournalRecord::Change::deleted:
    case JournalRecord::Change::copiedBack: {
        const std::optional<Uuid> id = idIn(object, "id");
        if (!id)
            return decoded;
        record.id = *id;
        break;
    }
    case JournalRecord::Change::pinned: {
        const std::optional<Uuid> id = idIn(object, "id");
        const auto pinned = object.find("pinned");
        if (!id || pinned == object.end() || !pinned->is_boolean())
            return decoded;
        record.id = *id;
        record.pinned = pinned->get<bool>();
        break;
    }
    case JournalRecord::Change::cleared:
        break;
    }
    decoded.status = Decoded::Status::record;
    decoded.record = std::move(record);
    return decoded;
}

}  // namespace clipmara
