#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The file a calendar event is handed over in: private to the user, under a name of its own.
namespace EventFile {

// Looks up an environment variable; nothing when it is unset.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// Where event files go: "Clipmara" in $XDG_RUNTIME_DIR when that is a directory private to us
// (cleared at logout), else "Clipmara/events" in the cache directory ($XDG_CACHE_HOME, else
// ~/.cache). Empty when neither can be had.
std::filesystem::path folder(const Environment& environment);

// Writes the text to a new file "event-<uuid>.ics" (0600) in the folder, which is made 0700 and
// must be a real directory of ours; event files there older than `keep` go. The file's path, or
// nothing when it could not be written. No part of the path comes from the text.
std::optional<std::filesystem::path> write(
    const std::filesystem::path& folder, std::string_view text, std::chrono::seconds keep = std::chrono::hours(24));

// The process environment.
Environment processEnvironment();

}  // namespace EventFile

}  // namespace clipmara
