#pragma once

#include "history/HistoryEntry.h"
#include "history/JournalFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace clipmara {

// The journals beside a history file, and what the file and its journals hold together.
namespace JournalFolder {

// "history-<session>-<generation>.journal": each session's journals sort in the order it wrote them.
std::filesystem::path nameFor(const std::filesystem::path& folder, const std::string& session, unsigned generation);
// A fresh name for the journals of one session.
std::string newSession();
std::vector<std::filesystem::path> journalsIn(const std::filesystem::path& folder);

struct Reading {
    // Journals this session writes: read, never locked.
    std::vector<std::filesystem::path> own;
    // Also read the journals of sessions still running (a session that does not hold the history
    // shows everything; the holder folds only what no one appends to any more).
    bool withRunning = false;
    // Keep the journals of ended sessions locked, to fold them and take them away.
    bool keepEnded = false;
    std::size_t maxEntries = 0;
    // Where long texts are held while running (HistoryEntry::keptOnDisk); empty for memory.
    std::filesystem::path spillFolder;
};

struct Contents {
    std::vector<HistoryEntry> entries;
    // A history file was there but could not be read: it is to be kept aside before the next write.
    bool unreadable = false;
    std::uintmax_t fileSize = 0;
    // With keepEnded: the journals of ended sessions that were read, locked now by the reader.
    std::vector<std::shared_ptr<JournalFile>> ended;
};

// The history file (at `file`, a link already followed), then every journal's changes, in the order
// they were made. A record cut short or damaged ends its journal there and is said once; what came
// before it counts. The file alone is read up to `maximumFileSize`.
Contents read(const std::filesystem::path& file, const std::filesystem::path& folder, const Reading& reading,
    std::size_t maximumFileSize);

}  // namespace JournalFolder

}  // namespace clipmara
