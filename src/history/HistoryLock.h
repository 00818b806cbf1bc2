#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <sys/types.h>

namespace clipmara {

// Keeps two stores from writing one history file: an exclusive lock (flock) on the history's folder
// itself. The lock belongs to the folder's identity (device and inode), not to its name: when the
// folder is removed by hand and made again, the old hold no longer counts, and whoever locks the new
// folder first is its writer. Locks belong to an open file, so a second store in the same process is
// kept out just like one in another process.
class HistoryLock {
public:
    explicit HistoryLock(std::filesystem::path folder);
    ~HistoryLock();
    HistoryLock(const HistoryLock&) = delete;
    HistoryLock& operator=(const HistoryLock&) = delete;

    // Keeps a hold that still names the folder at its path; otherwise (never held, or the folder
    // was replaced) tries to lock the folder found there now. True when this one may write: it
    // holds the lock, or no lock can be had at all (no folder, a file system without locks), so
    // there is nobody to defer to.
    bool ensure();
    // Whether the hold still names the folder at its path. Cheap and safe from any thread: the
    // writer asks just before each write.
    bool stillHeld() const;
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    // The folder at the path now; nothing when there is none.
    std::optional<Identity> folderNow() const;
    // The locked folder's, while held.
    std::optional<Identity> held() const;

    // Counts the holds taken: a new value after ensure() means the folder was (re)locked just now.
    unsigned generation() const;

private:
    void release();

    enum class State { refused, held, unlockable };

    std::filesystem::path folder;
    mutable std::mutex mutex;
    State state = State::refused;
    int descriptor = -1;
    // The locked folder's identity, while held.
    dev_t device = 0;
    ino_t inode = 0;
    unsigned holds = 0;
};

}  // namespace clipmara
