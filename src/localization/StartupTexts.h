#pragma once

#include <string>

namespace clipmara::L10n {

// The banner line that tells the tray icon's colours apart.
std::string startupMessage();

}  // namespace clipmara::L10n
