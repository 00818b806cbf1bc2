#pragma once

#include "history/Clock.h"
#include "history/HistoryEntry.h"
#include "history/HistoryLocation.h"
#include "history/HistoryLock.h"
#include "history/JournalRecord.h"
#include "base/ChangeNotifier.h"
#include "base/ContentKind.h"
#include "base/PasteMode.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clipmara {

class HistoryDisk;

// The application's one list of history entries, oldest first. Every change is saved at once, as one
// record appended to this session's journal beside the history file and synced, on a background
// thread so the caller never waits for the disk (HistoryDisk); the history file itself is rewritten
// (folded) now and then and at quit. Observers are told after each change of the list; the list and
// its observers belong to the calling thread.
//
// Only one store writes the history file: the one holding the lock in its folder. Another one reads
// the file and every journal, and appends its changes to its own journal; it waits for the lock on a
// thread of its own, and once it has it (the holder quit or died), joins what the disk holds with its
// own list (HistoryMerge) and folds. It says so on standard error.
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

    // Reads the file and its journals at the location unless it is the temporary fallback. Without a
    // labelling, a kind is recorded by its name.
    explicit HistoryStore(HistoryLocation location, Clock clock = HistoryTime::now, ContentLabel label = {});
    // As flush().
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    const std::vector<HistoryEntry>& entries() const { return list; }
    // The history window's delete and clear actions; the caller saves afterwards. Recorded as the
    // deletions it makes (or a Clear All when it empties the list); any other edit as a Clear All
    // followed by the entries given.
    void setEntries(std::vector<HistoryEntry> entries);
    // Deletes every entry with this id, and saves. Ids are taken by value here and below: one read
    // from an entry of the list would go with the entry.
    void deleteEntry(Uuid id);
    // Removes every entry but the pinned ones, and saves.
    void clearAll();
    std::size_t pinnedCount() const;
    // Pins or unpins the entry (same id, same time), and saves; false when there is no such entry, or
    // when pinning it would make more pins than maxEntries.
    bool setPinned(Uuid id, bool pinned);
    // The entry copied back from the history: moves it to the end, stamped now, and saves; false when
    // there is no such entry (any more).
    bool moveToTop(Uuid id);
    // Forgets every entry but the pinned ones recorded more than `age` seconds ago, and saves;
    // returns how many.
    std::size_t forgetOlderThan(double age);

    const std::filesystem::path& fileURL() const { return location.file; }

    // False while another store holds the history: changes then go to this store's own journal until
    // this one gets the lock.
    bool canWrite() const { return writing; }
    // Tries the lock again now (and, once it is ours, joins the file in the background); tells
    // whether this store writes.
    bool tryToWrite();
    // Takes in what the background learnt from the disk (the history taken over, another session's
    // journal folded in); observers are told when the list changed. Every other call does this too.
    void refresh();
    // Called on a background thread when refresh() has something to take in: the caller may have
    // its own thread call refresh() then.
    void onBackgroundChange(std::function<void()> call);

    // Records a new event at the end and saves. A text longer than StoredText::maximumSize is
    // recorded cut, with a mark, so that the file can always be read back. Long texts are held in
    // unnamed files in the history's folder rather than in memory, as are those of a loaded file.
    void addEntry(std::string text, PasteMode mode, std::optional<ContentKind> kind);
    // Replaces the newest recognised, not yet fulfilled entry by a fulfilled one with a fresh id and
    // time, and saves; does nothing when there is none.
    void markLastIntentFulfilled(std::string action);
    // The same for the entry with this id, fulfilled or not; false when there is none.
    bool markIntentFulfilled(Uuid id, std::string action);
    // Drops the oldest unpinned entries beyond maxEntries, and retries in the background whatever could not
    // be saved yet. A failed write leaves the change in memory for the next try and is said once.
    void save();
    // Returns once every change so far is in the journal (or has failed), without folding it.
    void waitUntilSaved();
    // Returns once every change so far is on disk and, where this store holds the history, folded
    // into the history file. For quitting: a store that could not write tries the lock once more first.
    void flush();

    ChangeNotifier& changes() { return notifier; }

private:
    // Takes or keeps the lock; starts waiting for it when another store has it.
    bool holdLock();
    // Hands a change to the disk; the list has it already.
    void record(JournalRecord change);
    // Where long texts are held out of memory: the history's own private folder. Empty without one.
    std::filesystem::path spillFolder() const;
    void watchLock();

    HistoryLocation location;
    Clock clock;
    ContentLabel label;
    std::vector<HistoryEntry> list;
    ChangeNotifier notifier;
    std::shared_ptr<HistoryLock> lock;
    bool writing = false;
    unsigned heldGeneration = 0;
    // Changes handed to the disk and not yet known to be in what it publishes.
    std::uint64_t sequence = 0;
    std::deque<std::pair<std::uint64_t, JournalRecord>> recent;
    // Absent without a location.
    std::shared_ptr<HistoryDisk> disk;
};

}  // namespace clipmara
