#include "history/SnapshotWriter.h"

#include "history/DurableWriter.h"
#include "history/FileAccess.h"
#include "history/HistoryFile.h"

#include <cerrno>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clipmara {

SnapshotWriter::SnapshotWriter(
    std::filesystem::path file, std::optional<std::string> keepAsideLabel, std::size_t budget, bool sharedParent)
    : file(std::move(file)),
      keepAsideLabel(std::move(keepAsideLabel)),
      budget(budget),
      sharedParent(sharedParent)
{ }

bool SnapshotWriter::write(std::span<const HistoryEntry> entries)
{
    // A user deleting the history folder by hand must not end saving for the rest of the run.
    FileAccess::makePrivateDirectory(file.parent_path());
    if (sharedParent) {
        struct stat folder { };
        if (::lstat(file.parent_path().c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode) ||
            folder.st_uid != ::geteuid() || (folder.st_mode & 0077) != 0)
            return false;
    }
    // A link dangling into a missing folder (an unmounted drive, a sync folder not there yet) is
    // left alone: replacing it would silently cut the user's setup. The list stays in memory and
    // the next save tries again.
    const auto target = FileAccess::linkTarget(file);
    if (!target)
        return false;
    if (keepAsideLabel && !keepUnreadableFile(*target))
        return false;
    std::size_t size = 0;
    const bool written = DurableWriter::write(*target, [&](const DurableWriter::Sink& sink) {
        return HistoryFile::write(entries, budget, [&](std::string_view piece) {
            size += piece.size();
            return sink(piece);
        });
    });
    // The allocator would keep the buffers of the long texts read back for a large file for this
    // thread's next save, for good: they go back to the system at once.
    if (size >= largeFile)
        ::malloc_trim(0);
    if (written)
        lastSize = size;
    return written;
}

bool SnapshotWriter::keepUnreadableFile(const std::filesystem::path& target)
{
    if (!FileAccess::moveAside(target, *keepAsideLabel)) {
        // Gone by itself: nothing left to keep. Still there: no write may replace it.
        struct stat status { };
        if (::lstat(target.c_str(), &status) == 0 || errno != ENOENT)
            return false;
    }
    keepAsideLabel.reset();
    return true;
}

}  // namespace clipmara
