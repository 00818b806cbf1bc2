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

enum class Member { id, text, timestamp, mode, detectedType, action, isIntentFulfilled, other };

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
            if (member != Member::isIntentFulfilled)
                return false;
            record.isIntentFulfilled = value;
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
        if (member != Member::other)
            state() = set() ? State::valid : State::invalid;
        return true;
    }

    // An array or object is fine as (or within) a member's value; for one of ours it is the wrong type.
    bool enterNestedValue()
    {
        if (depth == 2 && member != Member::other)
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

namespace {

// Entries whose object is at most this long keep it for the next save: a full history of them
// stays within 20 MB, while longer texts would cost more memory than writing them again costs time.
constexpr std::size_t cachedObjectSize = 4096;

// One entry's object, with the text given apart so that a shortened one can take its place.
void appendEntry(std::string& out, const HistoryEntry& entry, std::string_view text)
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
    out += entry.isIntentFulfilled() ? R"(,"isIntentFulfilled":true})" : R"(,"isIntentFulfilled":false})";
}

}  // namespace

std::optional<std::string> HistoryFile::encode(std::span<const HistoryEntry> entries)
{
    return encode(entries, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> HistoryFile::encode(std::span<const HistoryEntry> entries, std::size_t budget)
{
    std::size_t estimate = 2;
    for (const HistoryEntry& entry : entries)
        estimate += entry.textSize() + 160;
    std::string out;
    out.reserve(std::min(estimate, budget));
    // Where each entry's object ends, so that objects can be swapped for shorter ones.
    std::vector<std::size_t> ends;
    ends.reserve(entries.size());
    out += '[';
    for (const HistoryEntry& entry : entries) {
        if (!std::isfinite(entry.timestamp()))
            return std::nullopt;
        if (out.size() > 1)
            out += ',';
        // Most entries are short and were written by an earlier save as they are now.
        const std::string* kept = entry.isTextOnDisk() ? nullptr : &entry.encodedOnce([&entry] {
            std::string object;
            appendEntry(object, entry, entry.text());
            return object.size() <= cachedObjectSize ? object : std::string();
        });
        if (kept && !kept->empty()) {
            out += *kept;
        } else {
            // A text held on disk is read for the moment it takes to write it; one that cannot be
            // read skips the save rather than replace the file's whole copy of it.
            const std::optional<std::string> text = entry.readText();
            if (!text)
                return std::nullopt;
            appendEntry(out, entry, *text);
        }
        ends.push_back(out.size());
    }
    out += ']';
    if (out.size() <= budget)
        return out;

    // Too big: shorten the oldest long texts until the whole fits.
    std::size_t excess = out.size() - budget;
    std::vector<std::pair<std::size_t, std::string>> shortened;
    for (std::size_t i = 0; i < entries.size() && excess > 0; ++i) {
        if (entries[i].textSize() <= StoredText::reducedSize)
            continue;
        std::optional<std::string> text = entries[i].readText();
        if (!text)
            return std::nullopt;
        std::string object;
        appendEntry(object, entries[i], StoredText::bounded(std::move(*text), StoredText::reducedSize));
        const std::size_t begin = i == 0 ? 1 : ends[i - 1] + 1;
        const std::size_t saved = ends[i] - begin - std::min(object.size(), ends[i] - begin);
        excess -= std::min(excess, saved);
        shortened.emplace_back(i, std::move(object));
    }
    if (excess > 0)
        return std::nullopt;
    std::string fitted;
    fitted.reserve(budget);
    std::size_t copied = 0;
    for (const auto& [i, object] : shortened) {
        const std::size_t begin = i == 0 ? 1 : ends[i - 1] + 1;
        fitted.append(out, copied, begin - copied);
        fitted += object;
        copied = ends[i];
    }
    fitted.append(out, copied, std::string::npos);
    return fitted;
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
