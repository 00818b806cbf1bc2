#pragma once

#include "history/HistoryEntry.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace clipmara {

// Puts one snapshot of the history list on disk, durably. Each write makes the folder again if it
// was removed, writes through a symbolic link to the file it points to, first keeps an unreadable
// file aside, and keeps the file small enough to be read back.
class SnapshotWriter {
public:
    // `keepAsideLabel`: the file found at start could not be read; before the first write it is
    // renamed "<stem>-<label>.json" so nothing replaces it. With `sharedParent` (the fallback in the
    // temporary directory) the folder is written only while it is a real directory private to us,
    // since anyone may have put something in its place once it was gone.
    SnapshotWriter(
        std::filesystem::path file, std::optional<std::string> keepAsideLabel, std::size_t budget, bool sharedParent);

    // Failures are silent apart from the result; the next write tries again with the whole list.
    // The file is streamed to disk, never held whole in memory.
    bool write(std::span<const HistoryEntry> entries);
    // The file found now could not be read: it is kept aside like one found at start.
    void keepAside(std::string label) { keepAsideLabel = std::move(label); }
    // The size of the file the last successful write made.
    std::size_t writtenSize() const { return lastSize; }

    // A file from this size on is written with long texts in it; its buffers are given back at once.
    static constexpr std::size_t largeFile = std::size_t{8} << 20;

private:
    bool keepUnreadableFile(const std::filesystem::path& target);

    std::filesystem::path file;
    std::optional<std::string> keepAsideLabel;
    std::size_t budget;
    bool sharedParent;
    std::size_t lastSize = 0;
};

}  // namespace clipmara
