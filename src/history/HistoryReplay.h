#pragma once

#include "history/HistoryEntry.h"
#include "history/JournalRecord.h"
#include "base/Uuid.h"

#include <cstddef>
#include <limits>
#include <set>
#include <vector>

namespace clipmara {

// Applies journal records to a list of entries, the way the store made the changes. Records of
// several sessions meet here, some perhaps read a second time (a journal whose fold was cut short),
// so each application is idempotent and does not depend on the order of two sessions' records:
// an id once deleted or replaced never comes back, an entry already there is not added again, and
// a Clear All drops what came before it in any session but the pinned entries. After each record the
// oldest unpinned entries beyond `maxEntries` go (HistoryCap).
class HistoryReplay {
public:
    HistoryReplay(std::vector<HistoryEntry> entries, std::size_t maxEntries);

    void apply(const JournalRecord& record);

    const std::vector<HistoryEntry>& entries() const { return list; }
    std::vector<HistoryEntry> take() { return std::move(list); }

    // Puts a new entry where its time belongs, counted from the newest: at the end, unless the clock
    // went back.
    static void place(std::vector<HistoryEntry>& entries, HistoryEntry entry);

    // Several journals' records as one sequence: each journal keeps its order, and among their next
    // records the earliest change comes first (the earlier journal on a tie).
    static std::vector<const JournalRecord*> interleave(const std::vector<std::vector<JournalRecord>>& journals);

private:
    void trim();

    std::vector<HistoryEntry> list;
    std::size_t maxEntries;
    std::set<Uuid> present;
    std::set<Uuid> gone;
    double lastClear = -std::numeric_limits<double>::infinity();
};

}  // namespace clipmara
