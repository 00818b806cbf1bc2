#include "history/SpilledText.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace clipmara {

// One unnamed file of a folder, filled from its end; a text's range is punched out when it goes.
class SpillFile {
public:
    static std::shared_ptr<SpillFile> forFolder(const std::filesystem::path& folder);

    ~SpillFile() { ::close(descriptor); }
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // Where the text now lies; nothing when it could not be written whole.
    std::optional<off_t> append(std::string_view text);
    bool read(char* into, std::size_t length, off_t offset) const;
    void release(off_t offset, std::size_t length);

private:
    SpillFile(int descriptor, std::filesystem::path folder) : descriptor(descriptor), folder(std::move(folder)) { }

    // Ranges start on block boundaries, so that punching one out frees its blocks.
    static constexpr off_t block = 4096;

    int descriptor;
    std::filesystem::path folder;
    std::mutex mutex;
    off_t end = 0;
};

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

}  // namespace

std::shared_ptr<SpillFile> SpillFile::forFolder(const std::filesystem::path& folder)
{
    // The file in use lives as long as a text in it does; the next text after that starts a new one.
    static std::mutex current;
    static std::weak_ptr<SpillFile> inUse;
    std::lock_guard guard(current);
    std::shared_ptr<SpillFile> file = inUse.lock();
    if (file && file->folder == folder)
        return file;
    const int descriptor = unnamedFile(folder);
    if (descriptor < 0)
        return nullptr;
    file = std::shared_ptr<SpillFile>(new SpillFile(descriptor, folder));
    inUse = file;
    return file;
}

std::optional<off_t> SpillFile::append(std::string_view text)
{
    off_t offset = 0;
    {
        std::lock_guard guard(mutex);
        offset = end;
        end += (static_cast<off_t>(text.size()) + block - 1) / block * block;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        // pwrite and pread leave the shared file offset alone, so threads do not meet.
        const ssize_t count =
            ::pwrite(descriptor, text.data() + written, text.size() - written, offset + static_cast<off_t>(written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            release(offset, text.size());
            return std::nullopt;
        }
        written += static_cast<std::size_t>(count);
    }
    return offset;
}

bool SpillFile::read(char* into, std::size_t length, off_t offset) const
{
    std::size_t filled = 0;
    while (filled < length) {
        const ssize_t count = ::pread(descriptor, into + filled, length - filled, offset + static_cast<off_t>(filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        filled += static_cast<std::size_t>(count);
    }
    return true;
}

void SpillFile::release(off_t offset, std::size_t length)
{
    // Where holes cannot be punched, the space comes back with the file.
    if (length > 0)
        ::fallocate(descriptor, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, static_cast<off_t>(length));
}

std::shared_ptr<const SpilledText> SpilledText::write(std::string_view text, const std::filesystem::path& folder)
{
    if (folder.empty())
        return nullptr;
    std::shared_ptr<SpillFile> file = SpillFile::forFolder(folder);
    if (!file)
        return nullptr;
    const std::optional<off_t> offset = file->append(text);
    if (!offset)
        return nullptr;
    return std::shared_ptr<const SpilledText>(new SpilledText(std::move(file), *offset, text.size()));
}

SpilledText::SpilledText(std::shared_ptr<SpillFile> file, off_t offset, std::size_t length)
    : file(std::move(file)),
      offset(offset),
      length(length)
{ }

SpilledText::~SpilledText()
{
    file->release(offset, length);
}

std::optional<std::string> SpilledText::read() const
{
    std::string text(length, '\0');
    if (!file->read(text.data(), length, offset))
        return std::nullopt;
    return text;
}

}  // namespace clipmara
