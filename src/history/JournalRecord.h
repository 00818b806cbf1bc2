#pragma once

#include "history/HistoryEntry.h"
#include "base/Uuid.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// One change of the history as the journal keeps it. Each is small and self-contained, and applying
// one twice changes nothing (HistoryReplay), so a journal already folded into the history file may
// be read again without harm.
struct JournalRecord {
    enum class Change { added, fulfilled, deleted, cleared, pinned, copiedBack };

    Change change = Change::added;
    // When the change was made (seconds since 2001, like entry timestamps): records of several
    // journals are read in this order.
    double at = 0;
    // added: the new entry.
    std::optional<HistoryEntry> entry;
    // fulfilled: the entry acted on; deleted: the entry removed; pinned: the entry pinned or unpinned;
    // copiedBack: the entry copied back from the history, which moves to the end with the time `at`.
    Uuid id;
    // fulfilled: the replacement's id and action; its time is `at`.
    Uuid newId;
    std::string action;
    // pinned: whether the entry is pinned now.
    bool pinned = false;

    static JournalRecord added(HistoryEntry entry, double at);
    static JournalRecord fulfilled(const Uuid& id, const HistoryEntry& replacement);
    static JournalRecord deleted(const Uuid& id, double at);
    // Pinned entries stay.
    static JournalRecord cleared(double at);
    static JournalRecord pinning(const Uuid& id, bool pinned, double at);
    static JournalRecord copiedBack(const Uuid& id, double at);
};

// The payload of a record: one compact JSON object naming its change ("added", "fulfilled",
// "deleted", "cleared", "pinned", "copiedBack"); an added entry is the object the history file
// holds for it. A change of a name this version does not know is read as `unknown` and passed over,
// so later kinds of change can be added without making older journals or older versions stumble: a
// version before pins passes over "pinned" and "copiedBack", and finds the pinned entries again
// after a Clear All, which re-adds them.
namespace JournalRecords {

// Nothing when the record cannot be written: a time that is no finite number, a text held on disk
// that can no longer be read.
std::optional<std::string> encode(const JournalRecord& record);

struct Decoded {
    enum class Status { record, unknown, invalid };
    Status status = Status::invalid;
    std::optional<JournalRecord> record;
};
// With a `spillFolder`, a long text is held on disk there as it is read (HistoryEntry::keptOnDisk).
Decoded decode(std::string_view payload, const std::filesystem::path& spillFolder = {});

}  // namespace JournalRecords

}  // namespace clipmara
