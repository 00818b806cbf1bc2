#pragma once

#include "history/HistoryEntry.h"
#include "base/Uuid.h"

#include <vector>

namespace clipmara {

// Joins two histories that went their own ways: the file as another store left it, and the list a
// store kept in memory while it could not write. `base` is what the file held when this store last
// saw it (read or written); entries are told apart by id, which an edit always renews.
namespace HistoryMerge {

// Keeps the file's entries except those this store removed since (in base, gone from memory), adds
// the entries this store recorded since (in memory, not in base), placed among the file's entries by
// time, and drops what the other store removed (in base, gone from the file).
std::vector<HistoryEntry> merge(
    const std::vector<HistoryEntry>& onDisk, const std::vector<HistoryEntry>& inMemory, const std::vector<Uuid>& base);

}  // namespace HistoryMerge

}  // namespace clipmara
