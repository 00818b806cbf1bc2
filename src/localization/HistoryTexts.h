#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace clipmara::L10n {

// Texts of the intent history.
namespace History {

// The age of an entry in words: below a minute, then whole minutes, hours or days.
std::string justNow();
std::string minutesAgo(std::int64_t minutes);
std::string hoursAgo(std::int64_t hours);
std::string daysAgo(std::int64_t days);

// The label of a filter chip, by the filter's raw value.
std::string filterName(std::string_view key);

}  // namespace History

}  // namespace clipmara::L10n
