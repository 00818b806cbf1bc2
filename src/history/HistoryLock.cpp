#include "history/HistoryLock.h"

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clipmara {

namespace {

struct flock wholeFile()
{
    struct flock whole { };
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return whole;
}

int openLockFile(const std::filesystem::path& file)
{
    return ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
}

std::optional<HistoryLock::Identity> identityOf(const std::filesystem::path& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return HistoryLock::Identity{status.st_dev, status.st_ino};
}

std::optional<HistoryLock::Identity> identityOf(int descriptor)
{
    struct stat status { };
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return HistoryLock::Identity{status.st_dev, status.st_ino};
}

// Closes the descriptor however the watching thread ends, also when it is cancelled while it waits.
struct Descriptor {
    int value = -1;
    ~Descriptor()
    {
        if (value >= 0)
            ::close(value);
    }
};

}  // namespace

HistoryLock::HistoryLock(std::filesystem::path folder, bool privateFolderOnly)
    : folder(std::move(folder)),
      file(this->folder / fileName),
      privateFolderOnly(privateFolderOnly)
{ }

HistoryLock::~HistoryLock()
{
    stopWatching();
    std::lock_guard guard(mutex);
    release();
}

void HistoryLock::release()
{
    // Closing drops the flock. ensure() calls this with the mutex already held, so it must not
    // lock it again.
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    state = State::refused;
}

bool HistoryLock::stillHeld() const
{
    std::lock_guard guard(mutex);
    if (state != State::held)
        return state == State::unlockable;
    return identityOf(file) == lockedFile;
}

std::optional<HistoryLock::Identity> HistoryLock::folderNow() const
{
    return identityOf(folder);
}

std::optional<HistoryLock::Identity> HistoryLock::held() const
{
    std::lock_guard guard(mutex);
    if (state != State::held)
        return std::nullopt;
    return lockedFolder;
}

unsigned HistoryLock::generation() const
{
    std::lock_guard guard(mutex);
    return holds;
}

bool HistoryLock::adopt(int locked)
{
    const std::optional<Identity> fileIdentity = identityOf(locked);
    const std::optional<Identity> folderIdentity = identityOf(folder);
    // Removed or replaced while it was being locked: a lock on it keeps nobody out.
    if (!fileIdentity || !folderIdentity || identityOf(file) != fileIdentity)
        return false;
    descriptor = locked;
    state = State::held;
    ++holds;
    lockedFile = *fileIdentity;
    lockedFolder = *folderIdentity;
    return true;
}

bool HistoryLock::ensure()
{
    std::lock_guard guard(mutex);
    if (state == State::held && identityOf(file) == lockedFile)
        return true;
    release();
    struct stat status { };
    if (privateFolderOnly &&
        (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
            (status.st_mode & 0077) != 0)) {
        state = State::unlockable;
        return true;
    }
    const int opened = openLockFile(file);
    if (opened < 0) {
        // No folder, or one nobody may write in: writes fail anyway, and there is nobody to defer to.
        state = State::unlockable;
        return true;
    }
    struct flock whole = wholeFile();
    int result = 0;
    while ((result = ::fcntl(opened, F_OFD_SETLK, &whole)) != 0 && errno == EINTR) { }
    if (result != 0) {
        const bool taken = errno == EAGAIN || errno == EACCES;
        ::close(opened);
        // Someone else holds it; any other failure means no lock can be had here at all.
        state = taken ? State::refused : State::unlockable;
        return !taken;
    }
    if (!adopt(opened)) {
        ::close(opened);
        state = State::refused;
        return false;
    }
    return true;
}

void HistoryLock::watch(std::function<void()> taken)
{
    std::lock_guard guard(mutex);
    if (watching || state == State::held)
        return;
    if (watcher.joinable())
        watcher.join();  // ended after taking the lock, and it is gone again since
    watching = true;
    watcher = std::thread([this, taken = std::move(taken)] {
        // Cancelled only while it waits for the lock (fcntl with F_OFD_SETLKW is a cancellation point).
        ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
        for (;;) {
            Descriptor opened{openLockFile(file)};
            if (opened.value < 0)
                break;  // no folder: nobody holds anything there; the next save looks again
            struct flock whole = wholeFile();
            ::pthread_setcancelstate(PTHREAD_CANCEL_ENABLE, nullptr);
            const int result = ::fcntl(opened.value, F_OFD_SETLKW, &whole);
            ::pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, nullptr);
            if (result != 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            bool ours = false;
            {
                std::lock_guard held(mutex);
                // ensure() may have taken it meanwhile; then this hold is not needed.
                if (state == State::held)
                    break;
                ours = adopt(opened.value);
                if (ours)
                    opened.value = -1;
            }
            if (ours) {
                {
                    std::lock_guard done(mutex);
                    watching = false;
                }
                taken();
                return;
            }
            // The file was replaced while it was waited for: wait on the one there now.
        }
        std::lock_guard done(mutex);
        watching = false;
    });
}

void HistoryLock::stopWatching()
{
    std::thread ending;
    {
        std::lock_guard guard(mutex);
        if (!watcher.joinable())
            return;
        if (watching)
            ::pthread_cancel(watcher.native_handle());
        ending = std::move(watcher);
    }
    ending.join();
}

}  // namespace clipmara
