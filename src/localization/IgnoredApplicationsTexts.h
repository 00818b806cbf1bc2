#pragma once

#include <string>
#include <string_view>

// The menu's word on the programs whose copies are left out.
namespace clipmara::L10n::IgnoredApplications {

// The row's label.
std::string label();
// Beside the label where the clipboard does not say who copied (Wayland).
std::string notHere();
// The row's note: which programs, where the list is kept and which desktops can honour it.
// `programs` joined by ", " (empty: the word for none).
std::string note(std::string_view programs, std::string_view key, std::string_view file);

}  // namespace clipmara::L10n::IgnoredApplications
