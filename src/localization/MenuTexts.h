#pragma once

#include "base/PasteMode.h"

#include <cstdint>
#include <string>

namespace clipmara::L10n {

// The texts of the tray menu.
enum class MenuText : std::uint8_t {
    modeSelection,
    recentConversion,
    preferences,
    launchAtLogin,
    clipboardHistory,
    help,
    about,
    quit,
    waitingFirstCopy,
    lastCopyNonText,
    version,
};

// The mode's name.
namespace Mode {
std::string text(PasteMode mode);
}

namespace Menu {
std::string text(MenuText key);
}

// The label of the language picker.
std::string languageLabel();

// Said beside the history shortcut in the menu when the keys cannot be had.
std::string shortcutUnavailable();

}  // namespace clipmara::L10n
