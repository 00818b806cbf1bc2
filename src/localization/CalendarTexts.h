#pragma once

#include <string>

namespace clipmara::L10n {

// The text the add-to-calendar action puts on the clipboard.
std::string calendarEventTitle();
std::string calendarTime();
std::string calendarOriginal();

}  // namespace clipmara::L10n
