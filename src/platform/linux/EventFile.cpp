#include "platform/linux/EventFile.h"

#include "base/Uuid.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clipmara::EventFile {

namespace {

std::optional<std::filesystem::path> absolutePath(const std::optional<std::string>& value)
{
    if (!value || value->empty() || value->front() != '/')
        return std::nullopt;
    return std::filesystem::path(*value);
}

// A real directory (not a link to one), ours, closed to everybody else.
bool isPrivateDirectory(const std::filesystem::path& directory)
{
    struct stat status { };
    return ::lstat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & 0077) == 0;
}

// The folder and the missing ones above it, each made 0700.
void makeFolders(const std::filesystem::path& folder)
{
    if (folder.empty() || folder == folder.parent_path())
        return;
    if (::mkdir(folder.c_str(), 0700) == 0 || errno != ENOENT)
        return;
    makeFolders(folder.parent_path());
    ::mkdir(folder.c_str(), 0700);
}

bool isEventFileName(std::string_view name)
{
    return name.starts_with("event-") && name.ends_with(".ics");
}

// Event files that a calendar has long since read.
void removeOld(int directory, std::chrono::seconds keep)
{
    const int listed = ::dup(directory);
    if (listed < 0)
        return;
    DIR* entries = ::fdopendir(listed);
    if (entries == nullptr) {
        ::close(listed);
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(entries)) {
        if (!isEventFileName(entry->d_name))
            continue;
        struct stat status { };
        if (::fstatat(directory, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
            now - status.st_mtime > keep.count())
            ::unlinkat(directory, entry->d_name, 0);
    }
    ::closedir(entries);
}

bool writeAll(int file, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::filesystem::path folder(const Environment& environment)
{
    if (const auto runtime = absolutePath(environment("XDG_RUNTIME_DIR")); runtime && isPrivateDirectory(*runtime))
        return *runtime / "Clipmara";
    if (const auto cache = absolutePath(environment("XDG_CACHE_HOME")))
        return *cache / "Clipmara" / "events";
    if (const auto home = absolutePath(environment("HOME")))
        return *home / ".cache" / "Clipmara" / "events";
    return {};
}

std::optional<std::filesystem::path> write(
    const std::filesystem::path& folder, std::string_view text, std::chrono::seconds keep)
{
    if (folder.empty() || !folder.is_absolute())
        return std::nullopt;
    makeFolders(folder);
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory < 0)
        return std::nullopt;
    struct stat status { };
    // Someone else's folder, or a link, is never written in; one of ours with wider access is closed.
    if (::fstat(directory, &status) != 0 || status.st_uid != ::geteuid() ||
        ((status.st_mode & 0077) != 0 && ::fchmod(directory, 0700) != 0)) {
        ::close(directory);
        return std::nullopt;
    }
    removeOld(directory, keep);
    std::string name = Uuid::random().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    name = "event-" + name + ".ics";
    const int file =
        ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    std::optional<std::filesystem::path> written;
    if (file >= 0) {
        const bool complete = writeAll(file, text);
        if (::close(file) == 0 && complete)
            written = folder / name;
        else
            ::unlinkat(directory, name.c_str(), 0);
    }
    ::close(directory);
    return written;
}

Environment processEnvironment()
{
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
}

}  // namespace clipmara::EventFile
