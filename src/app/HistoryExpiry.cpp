#include "app/HistoryExpiry.h"

#include "history/HistoryStore.h"

#include <algorithm>
#include <charconv>

namespace clipmara {

HistoryExpiry::HistoryExpiry(HistoryStore& store, Scheduler& scheduler, std::function<int()> days)
    : store(store),
      days(std::move(days))
{
    scheduler.post(lifetime.guard([this] { run(); }));
    timer = scheduler.repeating(interval, lifetime.guard([this] { run(); }));
}

void HistoryExpiry::run()
{
    const int limit = days();
    if (limit <= 0)
        return;
    store.forgetOlderThan(static_cast<double>(limit) * 86400.0);
}

int HistoryExpiry::daysFrom(const std::optional<std::string>& stored)
{
    if (!stored || stored->empty())
        return 0;
    int value = 0;
    const char* end = stored->data() + stored->size();
    const auto [stop, error] = std::from_chars(stored->data(), end, value);
    if (error == std::errc::result_out_of_range && stop == end && (*stored)[0] != '-')
        return maximumDays;
    if (error != std::errc() || stop != end || value < 0)
        return 0;
    return std::min(value, maximumDays);
}

}  // namespace clipmara
