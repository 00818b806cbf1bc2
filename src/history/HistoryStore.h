#pragma once

#include "history/BackgroundSaver.h"
#include "history/Clock.h"
#include "history/HistoryEntry.h"
#include "history/HistoryLocation.h"
#include "history/HistoryLock.h"
#include "base/ChangeNotifier.h"
#include "base/ContentKind.h"
#include "base/PasteMode.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace clipmara {

// The application's one list of history entries, oldest first. Every change is saved at once: a
// snapshot of the list is handed to a background thread that writes the file, so the caller never
// waits for the disk. Observers are told after each change of the list; the list and its observers
// belong to the calling thread.
//
// Only one store writes a history file: the one holding the lock on its folder. Another one reads the
// file and keeps what it records in memory; before each save it tries the lock again, and once it has
// it, joins the file with its own list (HistoryMerge) and saves. It says so on standard error.
class HistoryStore {
public:
    // The label an entry records for a kind of content: entries keep it as it read when they were
    // recorded, in whatever language that was.
    using ContentLabel = std::function<std::string(ContentKind)>;

    static constexpr std::size_t maxEntries = 5000;
    // A larger file is not read; it is kept aside like any unreadable one.
    static constexpr std::size_t maximumFileSize = std::size_t{1} << 30;
    // What a save may write, well below what is read back: the oldest long texts are shortened to
    // stay within it (a copied text is already bounded by StoredText::maximumSize when recorded).
    static constexpr std::size_t fileBudget = maximumFileSize / 2;

    // Reads the file at the location unless it is the temporary fallback. Without a labelling, a kind
    // is recorded by its name.
    explicit HistoryStore(HistoryLocation location, Clock clock = HistoryTime::now, ContentLabel label = {});
    // Waits for the last save to be on disk.
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    const std::vector<HistoryEntry>& entries() const { return list; }
    // The history window's delete and clear actions; the caller saves afterwards.
    void setEntries(std::vector<HistoryEntry> entries);

    const std::filesystem::path& fileURL() const { return location.file; }

    // False while another store holds the history: changes then stay in memory until this one
    // gets the lock.
    bool canWrite() const { return writing; }
    // Tries the lock again now (and, once it is ours, joins the file); tells whether this store writes.
    bool tryToWrite();

    // Records a new event at the end and saves. A text longer than StoredText::maximumSize is
    // recorded cut, with a mark, so that the file can always be read back. Long texts are held in
    // unnamed files in the history's folder rather than in memory, as are those of a loaded file.
    void addEntry(std::string text, PasteMode mode, std::optional<ContentKind> kind);
    // Replaces the newest recognised, not yet fulfilled entry by a fulfilled one with a fresh id and
    // time, and saves; does nothing when there is none.
    void markLastIntentFulfilled(std::string action);
    // Drops the oldest entries beyond maxEntries and has the whole list written in the background;
    // failures are silent and leave the list in memory for the next save.
    void save();
    // Returns once every save asked for so far is on disk (or has failed). For quitting: a store
    // that could not write tries the lock once more first.
    void flush();

    ChangeNotifier& changes() { return notifier; }

private:
    // Reads the file; tells whether one was there that could not be read.
    bool load();
    // Takes or keeps the lock; after taking it anew, joins the file with the list.
    bool holdLock();
    bool joinWithFile();
    // Where long texts are held out of memory: the history's own private folder. Empty without one.
    std::filesystem::path spillFolder() const;

    HistoryLocation location;
    Clock clock;
    ContentLabel label;
    std::vector<HistoryEntry> list;
    ChangeNotifier notifier;
    std::shared_ptr<HistoryLock> lock;
    bool writing = false;
    unsigned heldGeneration = 0;
    // The ids the file held when this store last read or wrote it, and the folder it lay in; shared
    // with the saver's thread.
    struct Written {
        std::mutex mutex;
        std::vector<Uuid> ids;
        std::optional<HistoryLock::Identity> folder;
    };
    std::shared_ptr<Written> written = std::make_shared<Written>();
    // Absent without a location.
    std::unique_ptr<BackgroundSaver> saver;
};

}  // namespace clipmara
