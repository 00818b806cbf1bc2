#include "history/HistoryLocation.h"

#include <cstdlib>
#include <pwd.h>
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
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr || found->pw_dir == nullptr)
        return std::nullopt;
    return std::string(found->pw_dir);
}

}  // namespace

HistoryLocation HistoryLocation::resolve(const Environment& environment)
{
    std::optional<std::filesystem::path> dataHome = absolutePath(environment("XDG_DATA_HOME"));
    if (!dataHome) {
        if (const auto home = absolutePath(environment("HOME")))
            dataHome = *home / ".local" / "share";
    }
    if (dataHome)
        return {*dataHome / "Clipmara" / "history.json", false};
    const std::filesystem::path temporary = absolutePath(environment("TMPDIR")).value_or("/tmp");
    return {temporary / "Clipmara_history.json", true};
}

HistoryLocation HistoryLocation::forCurrentUser()
{
    return resolve([](std::string_view name) -> std::optional<std::string> {
        const std::string variable(name);
        const char* value = std::getenv(variable.c_str());
        if (name == "HOME" && (value == nullptr || *value != '/'))
            return homeFromUserDatabase();
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    });
}

}  // namespace clipmara
