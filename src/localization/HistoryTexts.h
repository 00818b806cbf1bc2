#pragma once

#include "base/FilterModeCase.h"

#include <cstdint>
#include <string>

namespace clipmara::L10n {

// Texts of the intent history.
namespace History {

// The age of an entry in words: below a minute, then whole minutes, hours or days.
std::string justNow();
std::string minutesAgo(std::int64_t minutes);
std::string hoursAgo(std::int64_t hours);
std::string daysAgo(std::int64_t days);

// The label of a filter chip.
std::string filterName(FilterModes::Case filter);

}  // namespace History

}  // namespace clipmara::L10n
