#include "history/HistoryLocation.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace clipmara {

namespace {

// Relative paths are invalid in the XDG variables and are ignored, as are empty ones.
std::optional<std::filesystem::path> absolutePath(const std::optional<std::string>& value)
{
    if (!value || value->empty() || value->front() != '/')
        return std::nullopt;
    return std::filesystem::path(*value);
}

std::optional<std::string> homeFromUserDatabase()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr)
        return std::nullopt;
    return std::string(found->pw_dir);
}

// The folder exists as a directory, or can be made: the nearest part of its path that exists is a
// directory we may write in.
bool canHold(const std::filesystem::path& folder)
{
    std::filesystem::path current = folder;
    for (;;) {
        struct stat status { };
        if (::stat(current.c_str(), &status) == 0)
            return S_ISDIR(status.st_mode) && (current == folder || ::access(current.c_str(), W_OK | X_OK) == 0);
        if (errno != ENOENT)
            return false;
        const std::filesystem::path parent = current.parent_path();
        if (parent == current || parent.empty())
            return false;
        current = parent;
    }
}

// A real directory (not a link to one), ours, closed to everybody else.
bool isPrivateDirectory(const std::filesystem::path& directory)
{
    struct stat status { };
    return ::lstat(directory.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
        (status.st_mode & 0077) == 0 && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

std::optional<std::filesystem::path> privateTemporaryDirectory(const std::filesystem::path& base)
{
    const std::string name = "clipmara-" + std::to_string(::geteuid());
    const std::filesystem::path named = base / name;
    if (::mkdir(named.c_str(), 0700) == 0 || errno == EEXIST) {
        struct stat status { };
        // One of ours from an earlier run with wider access is closed again; anyone else's is left alone.
        if (::lstat(named.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
            (status.st_mode & 0077) != 0)
            ::chmod(named.c_str(), 0700);
        if (isPrivateDirectory(named))
            return named;
    }
    std::string fresh = (base / (name + "-XXXXXX")).string();
    if (::mkdtemp(fresh.data()) != nullptr)
        return std::filesystem::path(fresh);
    return std::nullopt;
}

}  // namespace

HistoryLocation HistoryLocation::resolve(const Environment& environment)
{
    std::vector<std::filesystem::path> dataHomes;
    if (const auto dataHome = absolutePath(environment("XDG_DATA_HOME")))
        dataHomes.push_back(*dataHome);
    if (const auto home = absolutePath(environment("HOME")))
        dataHomes.push_back(*home / ".local" / "share");
    for (const auto& dataHome : dataHomes) {
        if (canHold(dataHome / "Clipmara"))
            return {dataHome / "Clipmara" / "history.json", false};
    }

    constexpr std::string_view fallbackName = "Clipmara_history.json";
    if (const auto runtime = absolutePath(environment("XDG_RUNTIME_DIR")); runtime && isPrivateDirectory(*runtime))
        return {*runtime / fallbackName, true};
    // /tmp is tried even when TMPDIR is set but yields no directory.
    for (const auto& base : {absolutePath(environment("TMPDIR")), std::optional<std::filesystem::path>("/tmp")}) {
        if (!base)
            continue;
        if (const auto directory = privateTemporaryDirectory(*base))
            return {*directory / fallbackName, true};
    }
    return {{}, true};
}

HistoryLocation HistoryLocation::forCurrentUser()
{
    return resolve([](std::string_view name) -> std::optional<std::string> {
        const std::string variable(name);
        const char* value = std::getenv(variable.c_str());
        // An empty HOME is caught here too, as its first character is the terminator, not a slash.
        if (name == "HOME" && (value == nullptr || *value != '/'))
            return homeFromUserDatabase();
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    });
}

}  // namespace clipmara
