#include "history/HistoryReplay.h"

#include "history/HistoryCap.h"

#include <algorithm>

namespace clipmara {

HistoryReplay::HistoryReplay(std::vector<HistoryEntry> entries, std::size_t maxEntries)
    : list(std::move(entries)),
      maxEntries(maxEntries)
{
    for (const HistoryEntry& entry : list)
        present.insert(entry.id());
}

void HistoryReplay::place(std::vector<HistoryEntry>& entries, HistoryEntry entry)
{
    auto after = entries.end();
    while (after != entries.begin() && std::prev(after)->timestamp() > entry.timestamp())
        --after;
    entries.insert(after, std::move(entry));
}

void HistoryReplay::apply(const JournalRecord& record)
{
    switch (record.change) {
    case JournalRecord::Change::added: {
        if (!record.entry)
            return;
        const HistoryEntry& entry = *record.entry;
        // Older than a Clear All that was made after it; one older than all a full history keeps goes
        // again at once (trim).
        if (gone.contains(entry.id()) || present.contains(entry.id()) || (record.at < lastClear && !entry.isPinned()))
            return;
        present.insert(entry.id());
        place(list, entry);
        break;
    }
    case JournalRecord::Change::fulfilled: {
        if (present.contains(record.newId) || gone.contains(record.newId)) {
            // Read again on top of a file that has the mark already: the entry as it was before goes.
            if (present.contains(record.id))
                std::erase_if(list, [&](const HistoryEntry& entry) { return entry.id() == record.id; });
            present.erase(record.id);
            gone.insert(record.id);
            return;
        }
        const auto target = std::find_if(
            list.rbegin(), list.rend(), [&](const HistoryEntry& entry) { return entry.id() == record.id; });
        if (target == list.rend())
            return;
        *target = target->fulfilled(record.action, record.at, record.newId);
        present.erase(record.id);
        present.insert(record.newId);
        gone.insert(record.id);
        break;
    }
    case JournalRecord::Change::deleted:
        std::erase_if(list, [&](const HistoryEntry& entry) { return entry.id() == record.id; });
        present.erase(record.id);
        gone.insert(record.id);
        break;
    case JournalRecord::Change::cleared:
        std::erase_if(list, [&](const HistoryEntry& entry) {
            if (entry.isPinned())
                return false;
            present.erase(entry.id());
            return true;
        });
        lastClear = std::max(lastClear, record.at);
        break;
    case JournalRecord::Change::pinned:
        for (HistoryEntry& entry : list) {
            if (entry.id() == record.id && entry.isPinned() != record.pinned)
                entry = entry.pinned(record.pinned);
        }
        break;
    case JournalRecord::Change::copiedBack: {
        const auto target =
            std::find_if(list.begin(), list.end(), [&](const HistoryEntry& entry) { return entry.id() == record.id; });
        if (target == list.end() || target->timestamp() == record.at)
            return;
        HistoryEntry moved = target->restamped(record.at);
        list.erase(target);
        place(list, std::move(moved));
        break;
    }
    }
    trim();
}

void HistoryReplay::trim()
{
    for (const Uuid& id : HistoryCap::dropBeyond(list, maxEntries))
        present.erase(id);
}

std::vector<const JournalRecord*> HistoryReplay::interleave(const std::vector<std::vector<JournalRecord>>& journals)
{
    std::vector<std::size_t> next(journals.size(), 0);
    std::vector<const JournalRecord*> order;
    for (;;) {
        std::size_t earliest = journals.size();
        for (std::size_t journal = 0; journal < journals.size(); ++journal) {
            if (next[journal] < journals[journal].size() &&
                (earliest == journals.size() ||
                    journals[journal][next[journal]].at < journals[earliest][next[earliest]].at))
                earliest = journal;
        }
        if (earliest == journals.size())
            return order;
        order.push_back(&journals[earliest][next[earliest]++]);
    }
}

}  // namespace clipmara
