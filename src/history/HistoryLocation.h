#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// Where the history file lies: "Clipmara/history.json" in the user's data directory
// ($XDG_DATA_HOME, else ~/.local/share), or "Clipmara_history.json" in the temporary directory
// when no data directory can be had. The fallback file is written but never read at start.
struct HistoryLocation {
    std::filesystem::path file;
    bool isFallback = false;

    // Looks up an environment variable; nothing when it is unset.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    static HistoryLocation resolve(const Environment& environment);
    // The process environment; HOME falls back to the user database.
    static HistoryLocation forCurrentUser();
};

}  // namespace clipmara
