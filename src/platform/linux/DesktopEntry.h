#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara::DesktopEntry {

// The program and its arguments from the Exec key of a desktop entry's main group, unquoted and
// unescaped, with the field codes (%f, %U …) removed since nothing is handed to the program.
// Nothing for an entry without a usable Exec line.
std::optional<std::vector<std::string>> execArguments(std::string_view entry);

}  // namespace clipmara::DesktopEntry
