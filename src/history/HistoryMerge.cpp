#include "history/HistoryMerge.h"

#include <algorithm>
#include <set>

namespace clipmara::HistoryMerge {

std::vector<HistoryEntry> merge(
    const std::vector<HistoryEntry>& onDisk, const std::vector<HistoryEntry>& inMemory, const std::vector<Uuid>& base)
{
    const std::set<Uuid> known(base.begin(), base.end());
    std::set<Uuid> kept;
    for (const HistoryEntry& entry : inMemory)
        kept.insert(entry.id());
    std::set<Uuid> fromDisk;
    std::vector<HistoryEntry> theirs;
    for (const HistoryEntry& entry : onDisk) {
        fromDisk.insert(entry.id());
        if (!known.contains(entry.id()) || kept.contains(entry.id()))
            theirs.push_back(entry);
    }
    std::vector<HistoryEntry> ours;
    for (const HistoryEntry& entry : inMemory) {
        if (!known.contains(entry.id()) && !fromDisk.contains(entry.id()))
            ours.push_back(entry);
    }
    std::vector<HistoryEntry> merged;
    merged.reserve(theirs.size() + ours.size());
    auto mine = ours.begin();
    for (const HistoryEntry& entry : theirs) {
        for (; mine != ours.end() && mine->timestamp() < entry.timestamp(); ++mine)
            merged.push_back(*mine);
        merged.push_back(entry);
    }
    merged.insert(merged.end(), mine, ours.end());
    return merged;
}

}  // namespace clipmara::HistoryMerge
