#pragma once

#include <string>
#include <string_view>

namespace clipmara::L10n {

// The mode names, by the mode's raw value; an unknown key comes back as itself.
namespace Mode {
std::string text(std::string_view key);
}

// The texts of the tray menu, by key; an unknown key comes back as itself.
namespace Menu {
std::string text(std::string_view key);
}

// The label of the language picker.
std::string languageLabel();

// Said beside the history shortcut in the menu when the keys cannot be had.
std::string shortcutUnavailable();

}  // namespace clipmara::L10n
