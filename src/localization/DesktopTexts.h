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

}  // namespace clipmara::L10n
