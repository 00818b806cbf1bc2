#include "history/FileAccess.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clipmara {

namespace {

constexpr mode_t privateDirectory = 0700;
constexpr int moveAsideAttempts = 100;
// As many links as the kernel follows in one path.
constexpr int maximumLinks = 40;

enum class Rename { done, nameTaken, failed };

Rename renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to)
{
    // A hard link fails rather than replace; where links are not supported, rename after a check.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0)
            return Rename::done;
        ::unlink(to.c_str());
        return Rename::failed;
    }
    if (errno == EEXIST)
        return Rename::nameTaken;
    struct stat existing { };
    if (::lstat(to.c_str(), &existing) == 0)
        return Rename::nameTaken;
    if (errno != ENOENT)
        return Rename::failed;
    return ::rename(from.c_str(), to.c_str()) == 0 ? Rename::done : Rename::failed;
}

// Creates what is missing of the path, each new directory private; existing ones stay as they are.
bool createMissing(const std::filesystem::path& directory)
{
    struct stat status { };
    if (::stat(directory.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    const std::filesystem::path parent = directory.parent_path();
    if (parent != directory && !parent.empty() && !createMissing(parent))
        return false;
    return ::mkdir(directory.c_str(), privateDirectory) == 0 || errno == EEXIST;
}

}  // namespace

FileAccess::Content FileAccess::read(const std::filesystem::path& file, std::size_t limit)
{
    Content content;
    // Non-blocking, so a pipe put at the path cannot stall the start.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        content.status = errno == ENOENT ? Content::Status::missing : Content::Status::unreadable;
        return content;
    }
    content.status = Content::Status::unreadable;
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > limit) {
        ::close(descriptor);
        return content;
    }
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            // The file may have grown since fstat.
            if (bytes.size() > limit)
                break;
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            break;
        if (count == 0) {
            bytes.resize(filled);
            if (filled <= limit) {
                content.status = Content::Status::read;
                content.bytes = std::move(bytes);
            }
            break;
        }
        filled += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    return content;
}

bool FileAccess::makePrivateDirectory(const std::filesystem::path& directory)
{
    if (directory.empty() || !createMissing(directory))
        return false;
    struct stat status { };
    if (::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return false;
    // Only our own directory is tightened, never the parents we share with other programs.
    if (status.st_uid == ::geteuid() && (status.st_mode & 0077) != 0)
        ::chmod(directory.c_str(), privateDirectory);
    return true;
}

void FileAccess::syncDirectory(const std::filesystem::path& directory)
{
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

bool FileAccess::moveAside(const std::filesystem::path& file, std::string_view label)
{
    const std::string stem = file.stem().string() + "-" + std::string(label);
    const std::string extension = file.extension().string();
    for (int attempt = 1; attempt <= moveAsideAttempts; ++attempt) {
        // Not "-" + to_string(): GCC 12 at -O3 reports a false -Wrestrict on that form.
        const std::string suffix = attempt == 1 ? std::string() : std::string(1, '-').append(std::to_string(attempt));
        switch (renameWithoutReplacing(file, file.parent_path() / (stem + suffix).append(extension))) {
        case Rename::done:
            return true;
        case Rename::failed:
            return false;
        case Rename::nameTaken:
            break;
        }
    }
    return false;
}

std::optional<std::filesystem::path> FileAccess::linkTarget(const std::filesystem::path& path)
{
    std::filesystem::path current = path;
    for (int link = 0; link <= maximumLinks; ++link) {
        struct stat status { };
        if (::lstat(current.c_str(), &status) != 0) {
            if (errno != ENOENT)
                return current;  // the write will tell
            struct stat folder { };
            const std::filesystem::path parent = current.parent_path().empty() ? "." : current.parent_path();
            if (::stat(parent.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode))
                return current;
            return std::nullopt;
        }
        if (!S_ISLNK(status.st_mode))
            return current;
        std::string target(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return std::nullopt;  // changed under us; the next save looks again
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(target);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return std::nullopt;
}

}  // namespace clipmara
