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

// What the history does beyond keeping each copy, for the recent section and the history row.
std::string historyAbout();

// The preference that a copy-back moves its entry up, and what it means.
std::string copyBackMovesEntryLabel();
std::string copyBackMovesEntryHint();
// The preference after which unpinned entries are forgotten, what it means, and each choice.
std::string historyExpiryLabel();
std::string historyExpiryHint();
// "Never" for 0, else the number of days in words.
std::string historyExpiryChoice(int days);

}  // namespace clipmara::L10n
