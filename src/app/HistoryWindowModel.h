#pragma once

#include "app/FilterMode.h"
#include "base/ChangeNotifier.h"
#include "history/HistoryEntry.h"

#include <optional>
#include <string>
#include <vector>

namespace clipmara {

class HistoryStore;

// What the history window shows of the one history: its search text and filters, the entries they
// keep and the texts of the window that depend on the entries, in the current language. Search and
// filters outlive a window, so the next one opens as the last was left. Observers are told after each
// change of these and of the history.
class HistoryWindowModel {
public:
    explicit HistoryWindowModel(HistoryStore& store);
    ~HistoryWindowModel();
    HistoryWindowModel(const HistoryWindowModel&) = delete;
    HistoryWindowModel& operator=(const HistoryWindowModel&) = delete;

    // For the list itself: deleting, clearing and whether this instance may write.
    HistoryStore& store() const { return history; }
    ChangeNotifier& changes() { return notifier; }

    const std::string& searchText() const { return search; }
    void setSearchText(std::string text);
    FilterMode filterMode() const { return mode; }
    void setFilterMode(FilterMode filterMode);
    const std::optional<std::string>& filterByType() const { return type; }
    void setFilterByType(std::optional<std::string> detectedType);

    // The entries the filters and the search keep, newest first.
    std::vector<HistoryEntry> filteredEntries() const;
    // The distinct detected types, in ascending order. Entries keep the label of the language current
    // when they were recorded; a label of a known kind reads in the current language, so each kind
    // is one type whatever language recorded it. The type filter matches the same way.
    std::vector<std::string> allDetectedTypes() const;

    // The chip label of the filter.
    static std::string chipLabel(FilterMode mode);
    // The entry's age in words.
    static std::string relativeTime(const HistoryEntry& entry, double now);
    static std::string relativeTime(const HistoryEntry& entry);

private:
    HistoryStore& history;
    std::string search;
    FilterMode mode = FilterMode::all;
    std::optional<std::string> type;
    ChangeNotifier notifier;
    ChangeNotifier::Token storeSubscription;
};

}  // namespace clipmara
