#include "history/HistoryFile.h"

#include "history/JsonWriting.h"
#include "history/StoredText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace clipmara {

namespace {

using Json = nlohmann::json;

// isPinned came later: a version before it ignores the member, and any value but true reads as not
// pinned, so that an odd one never makes the whole file unreadable.
enum class Member { id, text, timestamp, mode, detectedType, action, isIntentFulfilled, isPinned, other };

Member memberNamed(std::string_view name)
{
    static constexpr std::pair<std::string_view, Member> names[] = {
        {"id", Member::id},
        {"text", Member::text},
        {"timestamp", Member::timestamp},
        {"mode", Member::mode},
        {"detectedType", Member::detectedType},
        {"action", Member::action},
        {"isIntentFulfilled", Member::isIntentFulfilled},
        {"isPinned", Member::isPinned},
    };
    for (const auto& [key, member] : names) {
        if (key == name)
            return member;
    }
    return Member::other;
}

// Reads the array straight into entries, without building a document first; returning false stops
// the parse. When a member occurs twice, the last occurrence counts, as in a parsed document.
class EntriesReader {
public:
    explicit EntriesReader(const std::filesystem::path& spillFolder) : spillFolder(spillFolder) { }

    std::vector<HistoryEntry> entries;

    bool null()
    {
        return scalar([this] {
            if (member == Member::detectedType)
                record.detectedType.reset();
            else if (member == Member::action)
                record.action.reset();
            return member == Member::detectedType || member == Member::action;
        });
    }
    bool boolean(bool value)
    {
        return scalar([&] {
            if (member == Member::isPinned)
                record.isPinned = value;
            else if (member == Member::isIntentFulfilled)
                record.isIntentFulfilled = value;
            else
                return false;
            return true;
        });
    }
    bool number_integer(Json::number_integer_t value) { return number(static_cast<double>(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return number(static_cast<double>(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return number(value); }
    bool string(Json::string_t& value)
    {
        return scalar([&] { return setString(value); });
    }
    bool binary(Json::binary_t&) { return false; }

    bool start_object(std::size_t)
    {
        if (depth == 1) {
            record = HistoryRecord{};
            states.fill(State::absent);
        } else if (!enterNestedValue()) {
            return false;
        }
        ++depth;
        return true;
    }
    bool end_object()
    {
        --depth;
        if (depth == 1) {
            if (!complete())
                return false;
            // Each long text leaves memory as soon as it is read, so a file of many never has them all in memory twice.
            HistoryEntry entry(std::move(record));
            entries.push_back(spillFolder.empty() ? std::move(entry) : entry.keptOnDisk(spillFolder));
        }
        return true;
    }
    bool start_array(std::size_t)
    {
        if (depth != 0 && !enterNestedValue())
            return false;
        ++depth;
        return true;
    }
    bool end_array()
    {
        --depth;
        return true;
    }
    bool key(Json::string_t& name)
    {
        if (depth == 2)
            member = memberNamed(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    enum class State : std::uint8_t { absent, valid, invalid };

    const std::filesystem::path& spillFolder;
    // Depth 0 is outside the array, 1 inside it, 2 inside an entry; deeper is inside a member's value.
    int depth = 0;
    Member member = Member::other;
    HistoryRecord record;
    std::array<State, static_cast<std::size_t>(Member::other)> states{};

    State& state() { return states[static_cast<std::size_t>(member)]; }

    bool complete() const
    {
        constexpr Member required[] = {
            Member::id, Member::text, Member::timestamp, Member::mode, Member::isIntentFulfilled};
        for (const Member each : required) {
            if (states[static_cast<std::size_t>(each)] != State::valid)
                return false;
        }
        return std::none_of(states.begin(), states.end(), [](State each) { return each == State::invalid; });
    }

    // Scalars are allowed only as member values of an entry, or anywhere inside a member's value.
    template <typename Set> bool scalar(Set set)
    {
        if (depth > 2)
            return true;
        if (depth < 2)
            return false;
        if (member == Member::isPinned) {
            record.isPinned = false;
            set();
        } else if (member != Member::other) {
            state() = set() ? State::valid : State::invalid;
        }
        return true;
    }

    // An array or object is fine as (or within) a member's value; for one of ours it is the wrong type.
    bool enterNestedValue()
    {
        if (depth == 2 && member == Member::isPinned)
            record.isPinned = false;
        else if (depth == 2 && member != Member::other)
            state() = State::invalid;
        return depth >= 2;
    }

    bool number(double value)
    {
        return scalar([&] {
            if (member != Member::timestamp)
                return false;
            record.timestamp = value;
            return true;
        });
    }

    bool setString(Json::string_t& value)
    {
        switch (member) {
        case Member::id: {
            const auto id = Uuid::parse(value);
            if (id)
                record.id = *id;
            return id.has_value();
        }
        case Member::text:
            record.text = std::move(value);
            return true;
        case Member::mode:
            record.mode = std::move(value);
            return true;
        case Member::detectedType:
            record.detectedType = std::move(value);
            return true;
        case Member::action:
            record.action = std::move(value);
            return true;
        default:
            return false;
        }
    }
};

}  // namespace

void HistoryFile::appendEntry(std::string& out, const HistoryEntry& entry, std::string_view text)
{
    out += R"({"id":")";
    out += entry.id().string();
    out += R"(","text":)";
    JsonWriting::appendString(out, text);
    out += R"(,"timestamp":)";
    JsonWriting::appendNumber(out, entry.timestamp());
    out += R"(,"mode":)";
    JsonWriting::appendString(out, entry.mode());
    if (entry.detectedType()) {
        out += R"(,"detectedType":)";
        JsonWriting::appendString(out, *entry.detectedType());
    }
    if (entry.action()) {
        out += R"(,"action":)";
        JsonWriting::appendString(out, *entry.action());
    }
    out += entry.isIntentFulfilled() ? R"(,"isIntentFulfilled":true)" : R"(,"isIntentFulfilled":false)";
    // Written only when set, so that a history without pins is written exactly as before.
    if (entry.isPinned())
        out += R"(,"isPinned":true)";
    out += '}';
}

namespace {

// What is handed on at once; a longer object goes on whole.
constexpr std::size_t chunkSize = std::size_t{1} << 20;

// The most an entry's object can take: every byte of its strings a six-byte escape.
std::size_t worstObjectSize(const HistoryEntry& entry)
{
    std::size_t strings = entry.textSize() + entry.mode().size();
    strings += entry.detectedType() ? entry.detectedType()->size() : 0;
    strings += entry.action() ? entry.action()->size() : 0;
    return 6 * strings + 208;
}

// The object of each entry, one at a time; a text held on disk is read for the moment it takes.
std::optional<std::string> objectOf(const HistoryEntry& entry)
{
    const std::optional<std::string> text = entry.readText();
    if (!text)
        return std::nullopt;
    std::string object;
    HistoryFile::appendEntry(object, entry, *text);
    return object;
}

// Which entries are written with their text shortened, so that the whole fits the budget: the
// oldest long texts, as few as needed. Nothing when even that does not fit.
std::optional<std::vector<bool>> shortenedToFit(std::span<const HistoryEntry> entries, std::size_t budget)
{
    std::vector<bool> shortened(entries.size(), false);
    std::size_t worst = 2;
    for (const HistoryEntry& entry : entries)
        worst += worstObjectSize(entry) + 1;
    if (worst <= budget)
        return shortened;
    std::vector<std::size_t> sizes;
    sizes.reserve(entries.size());
    std::size_t total = 1 + (entries.empty() ? 1 : entries.size());
    for (const HistoryEntry& entry : entries) {
        const std::optional<std::string> object = objectOf(entry);
        if (!object)
            return std::nullopt;
        sizes.push_back(object->size());
        total += object->size();
    }
    for (std::size_t i = 0; i < entries.size() && total > budget; ++i) {
        if (entries[i].textSize() <= StoredText::reducedSize)
            continue;
        std::optional<std::string> text = entries[i].readText();
        if (!text)
            return std::nullopt;
        std::string object;
        HistoryFile::appendEntry(object, entries[i], StoredText::bounded(std::move(*text), StoredText::reducedSize));
        total -= sizes[i] - std::min(sizes[i], object.size());
        shortened[i] = true;
    }
    if (total > budget)
        return std::nullopt;
    return shortened;
}

}  // namespace

bool HistoryFile::write(std::span<const HistoryEntry> entries, std::size_t budget, const Sink& sink)
{
    for (const HistoryEntry& entry : entries) {
        if (!std::isfinite(entry.timestamp()))
            return false;
    }
    const std::optional<std::vector<bool>> shortened = shortenedToFit(entries, budget);
    if (!shortened)
        return false;
    std::string chunk = "[";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            chunk += ',';
        const HistoryEntry& entry = entries[i];
        if (!entry.isTextOnDisk() && !(*shortened)[i]) {
            appendEntry(chunk, entry, entry.text());
        } else {
            // A text held on disk that cannot be read skips the save rather than replace the file's copy of it.
            std::optional<std::string> text = entry.readText();
            if (!text)
                return false;
            if ((*shortened)[i])
                *text = StoredText::bounded(std::move(*text), StoredText::reducedSize);
            appendEntry(chunk, entry, *text);
        }
        if (chunk.size() >= chunkSize) {
            if (!sink(chunk))
                return false;
            chunk.clear();
            // A long text's buffer goes back rather than stay for the rest of the write.
            if (chunk.capacity() > 2 * chunkSize)
                chunk.shrink_to_fit();
        }
    }
    chunk += ']';
    return sink(chunk);
}

std::optional<std::string> HistoryFile::encode(std::span<const HistoryEntry> entries)
{
    return encode(entries, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> HistoryFile::encode(std::span<const HistoryEntry> entries, std::size_t budget)
{
    std::string out;
    if (!write(entries, budget, [&out](std::string_view chunk) {
            out += chunk;
            return true;
        }))
        return std::nullopt;
    return out;
}

std::optional<std::vector<HistoryEntry>> HistoryFile::decode(
    std::string_view bytes, const std::filesystem::path& spillFolder)
{
    EntriesReader reader(spillFolder);
    try {
        if (!Json::sax_parse(bytes, &reader))
            return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return std::move(reader.entries);
}

}  // namespace clipmara
