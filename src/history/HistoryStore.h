#pragma once

#include "history/Clock.h"
#include "history/FilterMode.h"
#include "history/HistoryEntry.h"
#include "history/HistoryLocation.h"
#include "platform/ChangeNotifier.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace clipmara {

// The application's one list of history entries, oldest first, with the history window's filter
// and search state. Every change is written to the history file at once; observers are told after
// each change of an observable property (entries, searchText, filterMode, filterByType).
class HistoryStore {
public:
    using FilterMode = clipmara::FilterMode;

    static constexpr std::size_t maxEntries = 5000;
    // A larger file is not read; it is kept aside like any unreadable one.
    static constexpr std::size_t maximumFileSize = std::size_t{1} << 30;

    // Created on first use at the current user's location.
    static HistoryStore& shared();

    // Reads the file at the location unless it is the temporary fallback.
    explicit HistoryStore(HistoryLocation location, Clock clock = HistoryTime::now);
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    const std::vector<HistoryEntry>& entries() const { return list; }
    // The history window's delete and clear actions; the caller saves afterwards.
    void setEntries(std::vector<HistoryEntry> entries);

    const std::string& searchText() const { return search; }
    void setSearchText(std::string text);
    FilterMode filterMode() const { return mode; }
    void setFilterMode(FilterMode filterMode);
    const std::optional<std::string>& filterByType() const { return type; }
    void setFilterByType(std::optional<std::string> detectedType);

    const std::filesystem::path& fileURL() const { return location.file; }

    // Records a new event at the end and saves.
    void addEntry(std::string text, std::string mode, std::optional<std::string> detectedType);
    // Replaces the newest recognised, not yet fulfilled entry by a fulfilled one with a fresh id and
    // time, and saves; does nothing when there is none.
    void markLastIntentFulfilled(std::string action);
    // Drops the oldest entries beyond maxEntries and writes the whole list; failures are silent and
    // leave the list in memory for the next save.
    void save();

    // The entries the filters and the search keep, newest first.
    std::vector<HistoryEntry> filteredEntries() const;
    // The distinct detected types, in ascending order.
    std::vector<std::string> allDetectedTypes() const;

    ChangeNotifier& changes() { return notifier; }

private:
    void load();
    // Moves an unreadable file out of the way of the first save, so it is never overwritten.
    bool keepUnreadableFile();

    HistoryLocation location;
    Clock clock;
    std::vector<HistoryEntry> list;
    std::string search;
    FilterMode mode = FilterMode::all;
    std::optional<std::string> type;
    bool unreadableFileInTheWay = false;
    ChangeNotifier notifier;
};

}  // namespace clipmara
