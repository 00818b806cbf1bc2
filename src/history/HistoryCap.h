#pragma once

#include "history/HistoryEntry.h"
#include "base/Uuid.h"

#include <cstddef>
#include <vector>

namespace clipmara {

// How a history keeps within its number of entries: the oldest entries go first, pinned ones never,
// so that a history with more pins than the cap keeps them all and drops every other entry.
namespace HistoryCap {

// Whether `dropBeyond` would drop anything.
bool exceeds(const std::vector<HistoryEntry>& entries, std::size_t maxEntries);
// Drops the oldest unpinned entries beyond `maxEntries`; returns the ids dropped.
std::vector<Uuid> dropBeyond(std::vector<HistoryEntry>& entries, std::size_t maxEntries);

}  // namespace HistoryCap

}  // namespace clipmara
