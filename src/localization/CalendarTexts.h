#pragma once

#include <string>

namespace clipmara::L10n {

// The text the add-to-calendar action puts on the clipboard where no calendar program takes the event.
std::string calendarEventTitle();
std::string calendarTime();
std::string calendarOriginal();
// What stands between a label and its value: a full-width colon in Chinese and Japanese, a colon
// after a no-break space in French, a colon and a space elsewhere.
std::string calendarLabelSeparator();

}  // namespace clipmara::L10n
