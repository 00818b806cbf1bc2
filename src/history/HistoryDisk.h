#pragma once

#include "history/HistoryEntry.h"
#include "history/HistoryLock.h"
#include "history/HistoryReplay.h"
#include "history/JournalFile.h"
#include "history/JournalRecord.h"
#include "history/SnapshotWriter.h"
#include "base/BackgroundWriter.h"
#include "base/Uuid.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace clipmara {

// Everything a store puts on disk, on threads of its own so the caller never waits for the disk.
// Each change is appended to this session's journal beside the history file and synced: a write the
// size of the change. The session that holds the history folds (rewrites the history file whole,
// atomically, then takes the folded journals away) when its journal passes a bound that grows with
// the file, so that what is written stays proportional to what is recorded, and when asked (quit);
// it also folds the journals of sessions that ended. A session that does not hold the history only
// appends; once it takes the lock over, it joins what the disk holds with what it has and folds.
// Appends and folds run on two threads, so a long fold holds up no change.
class HistoryDisk {
public:
    struct Setup {
        // The history file as located (perhaps a link) and the folder of its journals and lock.
        std::filesystem::path file;
        std::filesystem::path folder;
        // Without a journal (the temporary fallback, never read at start) each change is written as
        // the whole file.
        bool journaled = true;
        std::optional<std::string> keepAsideLabel;
        // The label for a file that could not be read when the history was taken over.
        std::function<std::string()> unreadableLabel;
        std::size_t budget = 0;
        std::size_t maxEntries = 0;
        std::size_t maximumFileSize = 0;
        bool sharedParent = false;
        std::shared_ptr<HistoryLock> lock;
        // What the store started with, and the journals of ended sessions it read (locked).
        std::vector<HistoryEntry> entries;
        std::vector<std::shared_ptr<JournalFile>> ended;
        std::uintmax_t fileSize = 0;
    };

    // A journal of this size is folded however small the file; a larger file waits for a journal half its size.
    static constexpr std::uint64_t foldFloor = std::uint64_t{4} << 20;

    explicit HistoryDisk(Setup setup);
    // Appends what waits; does not fold.
    ~HistoryDisk();
    HistoryDisk(const HistoryDisk&) = delete;
    HistoryDisk& operator=(const HistoryDisk&) = delete;

    // A change the store made, numbered in the order made.
    void submit(std::uint64_t sequence, JournalRecord record);
    // Looks at the lock again and retries what failed.
    void poke();
    // Returns once every change submitted so far is appended (or has failed); with `fold`, once it
    // is folded into the history file too, where this session holds it.
    void flush(bool fold);

    // The list as the disk has it, once it changed by more than this store's own changes (the
    // history taken over, another session's journal folded in): the store's changes up to `through`
    // are in it.
    struct Published {
        std::vector<HistoryEntry> entries;
        std::uint64_t through = 0;
    };
    std::optional<Published> takePublished();
    // The store's changes up to this one are in every list published from now on.
    std::uint64_t appliedThrough() const { return applied; }
    // Called on a background thread when there is something to take.
    void onPublished(std::function<void()> call);

private:
    struct Task {
        std::uint64_t sequence = 0;
        std::optional<JournalRecord> record;
        bool fold = false;
    };
    struct FoldJob {
        std::vector<HistoryEntry> entries;
        std::vector<std::shared_ptr<JournalFile>> folded;
        std::uint64_t through = 0;
    };
    struct FoldOutcome {
        bool fresh = false;
        bool written = false;
        std::uint64_t through = 0;
        std::vector<Uuid> ids;
        std::optional<HistoryLock::Identity> folder;
        std::uintmax_t size = 0;
    };

    // The appending thread's.
    void process(std::vector<Task>& tasks);
    void takeOverIfNew();
    void writeUnwritten();
    bool appendUnwritten(int& error);
    std::shared_ptr<JournalFile> newJournal(int& error);
    void scanForEnded();
    bool hasAnythingToFold() const;
    void startFold();
    void absorbFoldOutcome();
    void publish();
    std::uint64_t bound() const;
    void sayFailure(int error);
    // The folding thread's.
    void fold(FoldJob& job);

    Setup setup;
    const std::string session;
    HistoryReplay mirror;
    std::vector<Task> unwritten;
    bool rewriteAll = false;
    std::shared_ptr<JournalFile> current;
    std::vector<std::shared_ptr<JournalFile>> retired;
    std::vector<std::shared_ptr<JournalFile>> ended;
    unsigned journalGeneration = 0;
    unsigned seenLock = 0;
    bool holding = false;
    bool foldWanted = false;
    bool failing = false;
    std::uint64_t journalBytes = 0;
    std::uint64_t nextFoldAt = 0;
    std::uintmax_t fileSize = 0;
    std::atomic<std::uint64_t> applied = 0;
    std::vector<Uuid> baseIds;
    std::optional<HistoryLock::Identity> baseFolder;
    // Where this session's journals lie.
    std::optional<HistoryLock::Identity> journalsFolder;

    SnapshotWriter writer;  // the folding thread's
    std::mutex outcomeMutex;
    FoldOutcome outcome;

    std::mutex publishedMutex;
    std::optional<Published> published;
    std::function<void()> publishedCall;

    // Last, so that they start once everything they use is built, and end first.
    std::unique_ptr<BackgroundWriter<FoldJob>> folder;
    std::unique_ptr<BackgroundWriter<std::vector<Task>>> appender;
};

}  // namespace clipmara
