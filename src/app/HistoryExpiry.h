#pragma once

#include "base/Lifetime.h"
#include "ports/Scheduler.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace clipmara {

class HistoryStore;

// Forgets the unpinned entries older than the user's setting, soon after start and then once an
// hour, through the store's usual saving; a setting of 0 days forgets nothing.
class HistoryExpiry {
public:
    static constexpr Scheduler::Interval interval = std::chrono::hours(1);
    // Settings beyond this (some 270 years) are taken as they are: nothing that old exists.
    static constexpr int maximumDays = 100000;

    HistoryExpiry(HistoryStore& store, Scheduler& scheduler, std::function<int()> days);
    HistoryExpiry(const HistoryExpiry&) = delete;
    HistoryExpiry& operator=(const HistoryExpiry&) = delete;

    // Forgets what is too old now.
    void run();

    // The days a stored setting means: decimal digits, 0 for anything else.
    static int daysFrom(const std::optional<std::string>& stored);

private:
    HistoryStore& store;
    std::function<int()> days;
    Lifetime lifetime;
    std::unique_ptr<Timer> timer;
};

}  // namespace clipmara
