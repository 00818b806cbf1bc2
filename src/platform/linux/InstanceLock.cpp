#include "platform/linux/InstanceLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace clipmara {

namespace {

bool isDirectory(const std::filesystem::path& path)
{
    struct stat status { };
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A real directory of ours that nobody else may enter.
bool isPrivateDirectory(const std::filesystem::path& path)
{
    struct stat status { };
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & 0077) == 0;
}

}  // namespace

std::filesystem::path InstanceLock::runtimeDirectory(const Environment& environment)
{
    if (const auto runtime = environment("XDG_RUNTIME_DIR");
        runtime && runtime->starts_with('/') && isDirectory(*runtime))
        return *runtime;
    std::filesystem::path base = "/tmp";
    if (const auto temporary = environment("TMPDIR");
        temporary && temporary->starts_with('/') && isDirectory(*temporary))
        base = *temporary;
    const std::filesystem::path own = base / ("clipmara-" + std::to_string(::geteuid()));
    ::mkdir(own.c_str(), 0700);
    // Someone else's folder under our name is not used: a lock there could be held against us.
    return isPrivateDirectory(own) ? own : std::filesystem::path();
}

InstanceLock::InstanceLock(std::filesystem::path directory) : folder(std::move(directory)) { }

InstanceLock::~InstanceLock()
{
    // Closing the descriptor releases the lock; the file itself stays on disk for the next start.
    if (descriptor >= 0)
        ::close(descriptor);
}

bool InstanceLock::tryTake()
{
    if (held)
        return true;
    if (folder.empty()) {
        held = true;
        return true;
    }
    if (descriptor < 0) {
        descriptor = ::open(lockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0600);
        if (descriptor < 0) {
            held = true;  // no place for a lock: run rather than refuse to
            return true;
        }
    }
    int result = 0;
    while ((result = ::flock(descriptor, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) { }
    held = result == 0 || errno != EWOULDBLOCK;
    return held;
}

bool InstanceLock::waitFor(std::chrono::milliseconds bound)
{
    // The first try comes before the deadline is looked at, so a bound of zero still tries once.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!tryTake()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return true;
}

}  // namespace clipmara
