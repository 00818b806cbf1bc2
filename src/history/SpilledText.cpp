#include "history/SpilledText.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace clipmara {

namespace {

// A file without a name where the file system can make one, else a private name removed at once.
int unnamedFile(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return descriptor;
    std::string name = (folder / ".spilled-XXXXXX").string();
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return named;
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

std::shared_ptr<const SpilledText> SpilledText::write(std::string_view text, const std::filesystem::path& folder)
{
    if (folder.empty())
        return nullptr;
    const int descriptor = unnamedFile(folder);
    if (descriptor < 0)
        return nullptr;
    if (!writeAll(descriptor, text)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::shared_ptr<const SpilledText>(new SpilledText(descriptor, text.size()));
}

SpilledText::~SpilledText()
{
    ::close(descriptor);
}

std::optional<std::string> SpilledText::read() const
{
    std::string text(length, '\0');
    std::size_t filled = 0;
    while (filled < length) {
        // pread leaves the shared file offset alone, so readers on several threads do not meet.
        const ssize_t count = ::pread(descriptor, text.data() + filled, length - filled, static_cast<off_t>(filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        filled += static_cast<std::size_t>(count);
    }
    return text;
}

}  // namespace clipmara
