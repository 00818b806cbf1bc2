#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara::DesktopEntry {

// The program and its arguments from the Exec key of a desktop entry's main group, unquoted and
// unescaped. With a file, %f and %F stand for its path and %u and %U for its file URL (the path is
// added at the end of a line that has none of them); the other field codes are removed. Nothing
// for an entry without a usable Exec line.
std::optional<std::vector<std::string>> execArguments(
    std::string_view entry, const std::optional<std::string>& file = std::nullopt);

// "file://" and the absolute path, percent-encoded.
std::string fileURL(std::string_view path);

}  // namespace clipmara::DesktopEntry
