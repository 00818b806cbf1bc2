#pragma once

#include <filesystem>

namespace clipmara {

// Keeps two stores from writing one history file: an exclusive lock (flock) on a file beside it,
// held for the life of this object. Locks belong to an open file, so a second store in the same
// process is kept out just like one in another process.
class HistoryLock {
public:
    explicit HistoryLock(const std::filesystem::path& historyFile);
    ~HistoryLock();
    HistoryLock(const HistoryLock&) = delete;
    HistoryLock& operator=(const HistoryLock&) = delete;

    // False only when someone else holds the lock. Where no lock can be taken at all (a file system
    // without locks, a folder we cannot write), there is nobody to defer to.
    bool isHeld() const { return held; }

    // The lock file of a history file: ".history.json.lock" beside "history.json".
    static std::filesystem::path lockFile(const std::filesystem::path& historyFile);

private:
    int descriptor = -1;
    bool held = true;
};

}  // namespace clipmara
