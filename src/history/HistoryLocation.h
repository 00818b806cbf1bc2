#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// Where the history file lies: "Clipmara/history.json" in the user's data directory
// ($XDG_DATA_HOME, else ~/.local/share), or "Clipmara_history.json" in a directory private to the
// user when no data directory can be had. The fallback file is written but never read at start.
struct HistoryLocation {
    // Empty when not even a private directory could be had: the history then lives in memory only.
    std::filesystem::path file;
    bool isFallback = false;

    // Looks up an environment variable; nothing when it is unset.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;

    // A data directory is passed over when it cannot hold our folder (a file stands in its way, or
    // it is missing and cannot be made). The fallback is $XDG_RUNTIME_DIR when that is a directory
    // private to us, else "clipmara-<uid>" in $TMPDIR (or /tmp), created 0700 and used only when it
    // is a real directory of ours; when someone else took that name, a fresh private one beside it.
    static HistoryLocation resolve(const Environment& environment);
    // The process environment; HOME falls back to the user database.
    static HistoryLocation forCurrentUser();
};

}  // namespace clipmara
