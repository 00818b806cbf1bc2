#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <sys/types.h>
#include <thread>

namespace clipmara {

// Keeps two stores from writing one history file: an exclusive lock (an open file description
// lock) on "history.lock" in the history's folder. The lock belongs to that file's identity (device
// and inode), not to its name: when the folder is removed by hand and made again, the old hold no
// longer counts, and whoever locks the new file first is its writer. Locks belong to an open file,
// so a second store in the same process is kept out just like one in another process.
class HistoryLock {
public:
    static constexpr const char* fileName = "history.lock";

    // With `privateFolderOnly` (a folder in a shared place), the lock file is made only in a real
    // directory of ours closed to everybody else; elsewhere no lock can be had.
    explicit HistoryLock(std::filesystem::path folder, bool privateFolderOnly = false);
    // Stops watching.
    ~HistoryLock();
    HistoryLock(const HistoryLock&) = delete;
    HistoryLock& operator=(const HistoryLock&) = delete;

    // Keeps a hold that still names the file at its path; otherwise (never held, or the folder
    // was replaced) tries to lock the file found there now. True when this one may write: it
    // holds the lock, or no lock can be had at all (no folder, a file system without locks), so
    // there is nobody to defer to.
    bool ensure();
    // Whether the hold still names the file at its path. Cheap and safe from any thread: the
    // writer asks just before each write.
    bool stillHeld() const;
    // Waits on a thread of its own for whoever holds the lock to let go (quit, crash or kill),
    // without waking until then, and takes the lock at once: `taken` is then called on that thread.
    // Does nothing while a wait is on or the lock is held.
    void watch(std::function<void()> taken);
    // Ends a wait that is on, without taking the lock.
    void stopWatching();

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
    // Takes a locked descriptor as the hold, unless one is held; false when it was not taken.
    bool adopt(int descriptor);

    enum class State { refused, held, unlockable };

    std::filesystem::path folder;
    std::filesystem::path file;
    bool privateFolderOnly;
    mutable std::mutex mutex;
    State state = State::refused;
    int descriptor = -1;
    // The locked file's and its folder's identity, while held.
    Identity lockedFile;
    Identity lockedFolder;
    unsigned holds = 0;
    std::thread watcher;
    bool watching = false;
};

}  // namespace clipmara
