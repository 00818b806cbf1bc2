#include "history/HistoryLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace clipmara {

HistoryLock::HistoryLock(const std::filesystem::path& historyFile)
{
    const std::filesystem::path path = lockFile(historyFile);
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
    descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
    if (descriptor < 0)
        descriptor = ::open(path.c_str(), O_RDONLY | flags);  // a lock file left in a folder now read-only
    if (descriptor < 0)
        return;
    int result = 0;
    while ((result = ::flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    held = result == 0 || errno != EWOULDBLOCK;
}

HistoryLock::~HistoryLock()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

std::filesystem::path HistoryLock::lockFile(const std::filesystem::path& historyFile)
{
    // Appended rather than "." + string: GCC 12 at -O3 reports a false -Wrestrict on that form.
    std::string name = ".";
    name += historyFile.filename().string();
    name += ".lock";
    return historyFile.parent_path() / name;
}

}  // namespace clipmara
