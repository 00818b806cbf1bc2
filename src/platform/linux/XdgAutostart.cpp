/*
 * Manages the autostart entry that launches the program at login. The constructor works out the
 * home folder and the entry's path from the environment, and the other methods rely on these. An
 * empty path means there is no configuration folder: isEnabled then says no, and registering or
 * unregistering reports an error. Whether the item is on is read from the file each time, so
 * changes made by other programs count.
 */
#include "platform/linux/XdgAutostart.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace clipmara {

namespace {

bool startsWith(const std::filesystem::path& path, std::string_view prefix)
{
    // The prefixes passed in end with a slash, so "/usr/" does not match "/usrlocal/clipmara".
    return !prefix.empty() && path.native().starts_with(prefix);
}

std::string errorText(int error)
{
    return std::strerror(error);
}

// An Exec argument: quoted, with the characters the quoting reserves escaped, then escaped once
// more as a desktop-entry string value.
std::optional<std::string> execArgument(std::string_view path)
{
    // Counting what lands in the file: $ becomes \\$, which the string layer turns into \$ and the
    // quoting layer into $. A backslash becomes four, then two, then one. A percent sign is
    // doubled so that it does not start a field code.
    std::string quoted = "\"";
    for (const char c : path) {
        // A newline would end the Exec line early, so paths with control characters are refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::nullopt;
        if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        if (c == '\\')
            quoted += "\\\\\\";
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

XdgAutostart::XdgAutostart(std::filesystem::path executable, const Environment& environment)
    : executable(std::move(executable))
{
    if (const auto value = environment("HOME"); value && !value->empty())
        home = *value;
    std::filesystem::path config;
    // Relative values are invalid and must be ignored.
    if (const auto value = environment("XDG_CONFIG_HOME"); value && !value->empty() && value->front() == '/')
        config = *value;
    else if (!home.empty())
        config = home / ".config";
    if (!config.empty())
        entry = config / "autostart" / "clipmara.desktop";
}

bool XdgAutostart::isInstalled() const
{
    if (startsWith(executable, "/usr/") || startsWith(executable, "/opt/"))
        return true;
    // Without a home folder the prefix would be just ".local/", hence the check first.
    return !home.empty() && startsWith(executable, (home / ".local").native() + "/");
}

bool XdgAutostart::isEnabled() const
{
    std::ifstream file(entry);
    if (entry.empty() || !file)
        return false;
    // Either line switches the entry off, but only when it matches exactly, without spaces around
    // the equals sign.
    for (std::string line; std::getline(file, line);)
        if (line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false")
            return false;
    return true;
}

std::optional<std::string> XdgAutostart::desktopEntry(const std::filesystem::path& executable)
{
    const auto exec = execArgument(executable.native());
    if (!exec)
        return std::nullopt;
    std::ostringstream text;
    text << "[Desktop Entry]\n"
         << "Type=Application\n"
         << "Name=Clipmara\n"
         << "Comment=Clipboard assistant\n"
         << "Exec=" << *exec << "\n"
         << "Icon=clipmara\n"
         << "Terminal=false\n"
         << "X-GNOME-Autostart-enabled=true\n";
    return text.str();
}

LoginItem::Error XdgAutostart::registerItem()
{
    if (entry.empty())
        return "no configuration directory";
    // The text is made before the disk is touched, so a refused path leaves an existing entry as
    // it was.
    const auto text = desktopEntry(executable);
    if (!text)
        return "the program's path cannot be written into an autostart entry";
    std::error_code error;
    std::filesystem::create_directories(entry.parent_path(), error);
    if (error)
        return error.message();
    // Written beside the entry and renamed over it, so a half-written entry never starts anything.
    const std::filesystem::path temporary = entry.native() + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << *text;
        // Flushing brings a write error, such as a full disk, into the stream's state before the
        // test; on closing in the destructor it would go unnoticed.
        file.flush();
        if (!file) {
            // Saved first because removing the file may change errno. If the stream failed without
            // setting it, EIO stands in.
            const int saved = errno;
            std::filesystem::remove(temporary, error);
            return errorText(saved != 0 ? saved : EIO);
        }
    }
    // The stream's block has ended, so the file is closed and complete. Both names are in one
    // folder, which lets rename replace the old entry in one step.
    if (std::rename(temporary.c_str(), entry.c_str()) != 0) {
        const int saved = errno;
        std::filesystem::remove(temporary, error);
        return errorText(saved);
    }
    return std::nullopt;
}

void XdgAutostart::unregisterItem(std::function<void(Error)> completion)
{
    // Stays empty on success. ENOENT counts as success too, since an entry that is already gone is
    // what was asked for.
    Error result;
    if (entry.empty())
        result = "no configuration directory";
    else if (::unlink(entry.c_str()) != 0 && errno != ENOENT)
        result = errorText(errno);
    if (completion)
        completion(result);
}

}  // namespace clipmara
