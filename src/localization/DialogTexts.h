#pragma once

#include <string>
#include <string_view>

namespace clipmara::L10n {

// Where users report problems, and who makes Clipmara: the closing lines of the help and about texts.
inline constexpr std::string_view feedbackAddress = "https://github.com/clipmara/clipmara/issues";
inline constexpr std::string_view authorName = "The Clipmara team";

// Texts of the help and about dialogs and of the language-restart alert, in every interface language.
std::string helpTitle();
// The history shortcut ("Ctrl+Alt+V") is named in it.
std::string helpText(std::string_view historyShortcut);
std::string helpButton();
std::string aboutOK();
std::string aboutText();
std::string languageRestartTitle();
std::string languageRestartMsg();
std::string languageRestartNow();
std::string languageRestartLater();

}  // namespace clipmara::L10n
