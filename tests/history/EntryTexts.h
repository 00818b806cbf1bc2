#pragma once

#include "history/HistoryEntry.h"

#include <string>
#include <vector>

namespace clipmara::testing {

// The entries' texts in order, for comparing a list at a glance.
inline std::vector<std::string> textsOf(const std::vector<HistoryEntry>& entries)
{
    std::vector<std::string> texts;
    for (const HistoryEntry& entry : entries)
        texts.push_back(entry.text());
    return texts;
}

}  // namespace clipmara::testing
