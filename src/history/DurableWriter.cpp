#include "history/DurableWriter.h"
#include "history/FileAccess.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace clipmara {

namespace {

// "." + name + this + six random characters (mkostemp), so leftovers can be recognised.
constexpr std::string_view temporaryMark = ".saving-";

std::string temporaryPrefix(const std::filesystem::path& target)
{
    // Appended rather than "." + string: GCC 12 at -O3 reports a false -Wrestrict on that form.
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += temporaryMark;
    return prefix;
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written <= 0) {
            if (written < 0 && errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool DurableWriter::write(const std::filesystem::path& target, std::string_view bytes)
{
    return write(target, [bytes](const Sink& sink) { return sink(bytes); });
}

bool DurableWriter::write(const std::filesystem::path& target, const std::function<bool(const Sink& sink)>& produce)
{
    const std::filesystem::path directory = target.parent_path().empty() ? "." : target.parent_path();
    std::string temporary = (directory / (temporaryPrefix(target) + "XXXXXX")).string();
    // mkostemp creates the file exclusively, never through a link, with mode 0600 from the start.
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool written = produce([descriptor](std::string_view piece) { return writeAll(descriptor, piece); }) &&
        ::fsync(descriptor) == 0;
    written = (::close(descriptor) == 0) && written;
    if (!written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is on disk only once the directory is; the new file is in place either way.
    FileAccess::syncDirectory(directory);
    return true;
}

void DurableWriter::removeLeftovers(const std::filesystem::path& target)
{
    const std::string prefix = temporaryPrefix(target);
    std::error_code error;
    std::filesystem::directory_iterator files(target.parent_path(), error);
    for (; !error && files != std::filesystem::directory_iterator(); files.increment(error)) {
        const std::string name = files->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) && files->is_regular_file(error))
            ::unlink(files->path().c_str());
    }
}

}  // namespace clipmara
