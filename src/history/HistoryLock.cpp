#include "history/HistoryLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clipmara {

HistoryLock::HistoryLock(std::filesystem::path folder) : folder(std::move(folder)) { }

HistoryLock::~HistoryLock()
{
    release();
}

void HistoryLock::release()
{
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
    struct stat now { };
    return ::stat(folder.c_str(), &now) == 0 && now.st_dev == device && now.st_ino == inode;
}

std::optional<HistoryLock::Identity> HistoryLock::folderNow() const
{
    struct stat now { };
    if (::stat(folder.c_str(), &now) != 0)
        return std::nullopt;
    return Identity{now.st_dev, now.st_ino};
}

std::optional<HistoryLock::Identity> HistoryLock::held() const
{
    std::lock_guard guard(mutex);
    if (state != State::held)
        return std::nullopt;
    return Identity{device, inode};
}

unsigned HistoryLock::generation() const
{
    std::lock_guard guard(mutex);
    return holds;
}

bool HistoryLock::ensure()
{
    std::lock_guard guard(mutex);
    struct stat now { };
    if (state == State::held && ::stat(folder.c_str(), &now) == 0 && now.st_dev == device && now.st_ino == inode)
        return true;
    release();
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (opened < 0) {
        // No folder: writes fail anyway, and there is nobody to defer to.
        state = State::unlockable;
        return true;
    }
    int result = 0;
    while ((result = ::flock(opened, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) { }
    struct stat status { };
    if (result != 0 || ::fstat(opened, &status) != 0) {
        const bool taken = result != 0 && errno == EWOULDBLOCK;
        ::close(opened);
        // Someone else holds it; any other failure means no lock can be had here at all.
        state = taken ? State::refused : State::unlockable;
        return !taken;
    }
    descriptor = opened;
    state = State::held;
    ++holds;
    device = status.st_dev;
    inode = status.st_ino;
    return true;
}

}  // namespace clipmara
