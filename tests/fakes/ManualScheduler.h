#pragma once

#include "ports/Scheduler.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>

namespace clipmara {

// A scheduler driven by hand with its own clock, for tests and for running without a desktop.
class ManualScheduler final : public Scheduler {
public:
    void post(Work work) override;
    std::unique_ptr<Timer> repeating(Interval interval, Work work) override;
    std::unique_ptr<Timer> once(Interval delay, Work work) override;

    // Runs posted work until none is left, including work that running work posts.
    void runPending();
    // Moves the clock forward, firing due timers in time order, each followed by the work it posted.
    void advance(Interval duration);

    Interval now() const { return clock; }
    std::size_t activeTimers() const { return timers.size(); }

private:
    struct Entry {
        Interval due;
        Interval interval;  // zero for a one-shot timer
        Work work;
    };
    class Handle;

    std::uint64_t add(Interval delay, Interval interval, Work work);

    Interval clock{0};
    std::deque<Work> queue;
    std::map<std::uint64_t, Entry> timers;
    std::uint64_t nextId = 0;
    std::shared_ptr<ManualScheduler*> self = std::make_shared<ManualScheduler*>(this);
};

}  // namespace clipmara
