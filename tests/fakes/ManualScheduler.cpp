#include "fakes/ManualScheduler.h"

#include <algorithm>

namespace clipmara {

class ManualScheduler::Handle final : public Timer {
public:
    Handle(std::weak_ptr<ManualScheduler*> owner, std::uint64_t id) : owner(std::move(owner)), id(id) { }
    ~Handle() override
    {
        if (const auto scheduler = owner.lock())
            (*scheduler)->timers.erase(id);
    }

private:
    std::weak_ptr<ManualScheduler*> owner;
    std::uint64_t id;
};

void ManualScheduler::post(Work work)
{
    queue.push_back(std::move(work));
}

std::unique_ptr<Timer> ManualScheduler::repeating(Interval interval, Work work)
{
    // An interval of zero would mark the entry as one-shot, so the shortest step is 1.
    const Interval step = std::max(interval, Interval{1});
    return std::make_unique<Handle>(self, add(step, step, std::move(work)));
}

std::unique_ptr<Timer> ManualScheduler::once(Interval delay, Work work)
{
    return std::make_unique<Handle>(self, add(delay, Interval{0}, std::move(work)));
}

std::uint64_t ManualScheduler::add(Interval delay, Interval interval, Work work)
{
    const std::uint64_t id = ++nextId;
    timers.emplace(id, Entry{clock + delay, interval, std::move(work)});
    return id;
}

void ManualScheduler::runPending()
{
    while (!queue.empty()) {
        Work work = std::move(queue.front());
        queue.pop_front();
        work();
    }
}

void ManualScheduler::advance(Interval duration)
{
    const Interval end = clock + duration;
    runPending();
    for (;;) {
        auto next = std::min_element(
            timers.begin(), timers.end(), [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
        if (next == timers.end() || next->second.due > end)
            break;
        clock = next->second.due;
        Work work = next->second.work;
        if (next->second.interval.count() > 0)
            next->second.due += next->second.interval;
        else
            timers.erase(next);
        work();
        runPending();
    }
    clock = end;
}

}  // namespace clipmara
