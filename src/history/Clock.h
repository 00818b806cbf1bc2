#pragma once

#include <functional>

namespace clipmara {

// Points in time as the history keeps them: seconds since 2001-01-01 00:00:00 UTC.
using Clock = std::function<double()>;

namespace HistoryTime {

// 2001-01-01 00:00:00 UTC in seconds since the Unix epoch.
inline constexpr double referenceDate = 978307200.0;

// The system's wall clock.
double now();

}  // namespace HistoryTime

}  // namespace clipmara
