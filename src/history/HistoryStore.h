#pragma once

#include "history/BackgroundSaver.h"
#include "history/Clock.h"
#include "history/FilterMode.h"
#include "history/HistoryEntry.h"
#include "history/HistoryLocation.h"
#include "history/HistoryLock.h"
#include "platform/ChangeNotifier.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clipmara {

// The application's one list of history entries, oldest first, with the history window's filter
// and search state. Every change is saved at once: a snapshot of the list is handed to a background
// thread that writes the file, so the caller never waits for the disk. Observers are told after each
// change of an observable property (entries, searchText, filterMode, filterByType); the list and its
// observers belong to the calling thread.
//
// Only one store writes a history file: the first to take its lock. Another one reads the file but
// never writes it or tidies its folder, and says so once on standard error.
class HistoryStore {
public:
    using FilterMode = clipmara::FilterMode;

    static constexpr std::size_t maxEntries = 5000;
    // A larger file is not read; it is kept aside like any unreadable one.
    static constexpr std::size_t maximumFileSize = std::size_t{1} << 30;
    // What a save may write, well below what is read back: the oldest long texts are shortened to
    // stay within it (a copied text is already bounded by StoredText::maximumSize when recorded).
    static constexpr std::size_t fileBudget = maximumFileSize / 2;

    // Created on first use at the current user's location.
    static HistoryStore& shared();

    // Reads the file at the location unless it is the temporary fallback.
    explicit HistoryStore(HistoryLocation location, Clock clock = HistoryTime::now);
    // Waits for the last save to be on disk.
    ~HistoryStore();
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

    // False when another store holds the history: this one then keeps its list in memory only.
    bool canWrite() const { return saver != nullptr; }

    // Records a new event at the end and saves. A text longer than StoredText::maximumSize is
    // recorded cut, with a mark, so that the file can always be read back.
    void addEntry(std::string text, std::string mode, std::optional<std::string> detectedType);
    // Replaces the newest recognised, not yet fulfilled entry by a fulfilled one with a fresh id and
    // time, and saves; does nothing when there is none.
    void markLastIntentFulfilled(std::string action);
    // Drops the oldest entries beyond maxEntries and has the whole list written in the background;
    // failures are silent and leave the list in memory for the next save.
    void save();
    // Returns once every save asked for so far is on disk (or has failed). For quitting.
    void flush();

    // The entries the filters and the search keep, newest first.
    std::vector<HistoryEntry> filteredEntries() const;
    // The distinct detected types, in ascending order. Entries keep the label of the language current
    // when they were recorded; a label of a known kind reads in the current language, so each kind
    // is one type whatever language recorded it. The type filter matches the same way.
    std::vector<std::string> allDetectedTypes() const;

    ChangeNotifier& changes() { return notifier; }

private:
    // Reads the file; tells whether one was there that could not be read.
    bool load();

    HistoryLocation location;
    Clock clock;
    std::vector<HistoryEntry> list;
    std::string search;
    FilterMode mode = FilterMode::all;
    std::optional<std::string> type;
    ChangeNotifier notifier;
    std::unique_ptr<HistoryLock> lock;
    // Absent when another store holds the lock.
    std::unique_ptr<BackgroundSaver> saver;
};

}  // namespace clipmara
