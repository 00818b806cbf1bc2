#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace clipmara {

// Replaces a file so that a crash or power loss at any moment leaves either the old or the new
// complete file: a private temporary file in the same directory is written and flushed to disk,
// renamed over the target, and the directory is flushed too.
namespace DurableWriter {

// What the new file is filled with, in pieces: `produce` hands each to the sink and tells whether all went.
using Sink = std::function<bool(std::string_view piece)>;
bool write(const std::filesystem::path& target, const std::function<bool(const Sink& sink)>& produce);

// The new file is readable and writable by its owner only. False when the new file could not be put
// in place; the old file is then untouched and no temporary file is left behind.
bool write(const std::filesystem::path& target, std::string_view bytes);

// Removes temporary files that a process killed in the middle of `write` left next to the target.
void removeLeftovers(const std::filesystem::path& target);

}  // namespace DurableWriter

}  // namespace clipmara
