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
    // renamed "<stem>-<label>.json" so nothing replaces it.
    SnapshotWriter(std::filesystem::path file, std::optional<std::string> keepAsideLabel, std::size_t budget);

    // Failures are silent; the next write tries again with the whole list.
    void write(std::span<const HistoryEntry> entries);

private:
    bool keepUnreadableFile(const std::filesystem::path& target);

    std::filesystem::path file;
    std::optional<std::string> keepAsideLabel;
    std::size_t budget;
};

}  // namespace clipmara
