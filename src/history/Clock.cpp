/*
 * Reads the system clock and shifts its seconds to count from the reference date.
 */
#include "history/Clock.h"

#include <chrono>

namespace clipmara {

double HistoryTime::now()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count() - referenceDate;
}

}  // namespace clipmara
