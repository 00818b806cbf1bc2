#pragma once

#include "ports/Clipboard.h"

#include <span>
#include <string>
#include <vector>

namespace clipmara {
class Preferences;
}

// Which programs' copies Clipmara leaves alone: never handled, recorded or shown, like a copy a
// password manager marks secret.
namespace clipmara::IgnoredApplications {

// The list in force: the user's `ignoredApplications` without blank entries (an empty list leaves
// no program out), or the common password managers where the key is absent.
std::vector<std::string> load(const Preferences& preferences);

// Whether one of the program's names (instance, class, executable) is an entry of the list. Names
// are compared whole, ASCII letters without case; spaces around an entry do not count, and an empty
// name is no name.
bool lists(std::span<const std::string> entries, const ClipboardSource& source);

}  // namespace clipmara::IgnoredApplications
