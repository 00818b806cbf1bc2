#include "history/HistoryCap.h"

#include <algorithm>
#include <utility>

namespace clipmara {

bool HistoryCap::exceeds(const std::vector<HistoryEntry>& entries, std::size_t maxEntries)
{
    return entries.size() > maxEntries &&
        std::any_of(entries.begin(), entries.end(), [](const HistoryEntry& entry) { return !entry.isPinned(); });
}

std::vector<Uuid> HistoryCap::dropBeyond(std::vector<HistoryEntry>& entries, std::size_t maxEntries)
{
    std::vector<Uuid> dropped;
    if (entries.size() <= maxEntries)
        return dropped;
    std::size_t excess = entries.size() - maxEntries;
    auto kept = entries.begin();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        if (excess > 0 && !entry->isPinned()) {
            --excess;
            dropped.push_back(entry->id());
        } else {
            if (kept != entry)
                *kept = std::move(*entry);
            ++kept;
        }
    }
    entries.erase(kept, entries.end());
    return dropped;
}

}  // namespace clipmara
