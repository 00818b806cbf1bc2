#pragma once

#include <string_view>

namespace clipmara::LanguageChoice {

// What the language picker does with a chosen raw value (anything unknown counts as auto): stores
// it when it differs from the stored choice. True when it did, and the restart alert is due.
bool choose(std::string_view rawValue);

}  // namespace clipmara::LanguageChoice
