#pragma once

#include <string>

namespace clipmara::L10n {

// Why "Clear All" cannot be used while another Clipmara holds the history file.
std::string historyClearUnavailable();
// Why "Launch at Login" cannot be used by a copy that is not installed.
std::string launchAtLoginUnavailable();
// The desktop notification sent when there is no system tray to hold the icon.
std::string noTrayTitle();
std::string noTrayMessage();
// One line atop the menu window shown for lack of a tray: why it is there, how to bring it back.
std::string noTrayMenuNote();

}  // namespace clipmara::L10n
