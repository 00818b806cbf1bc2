#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace clipmara {

// A timer that runs for as long as its handle lives; destroying the handle cancels it.
class Timer {
public:
    virtual ~Timer() = default;
};

// The main thread's event loop. Work handed to it runs later, each piece as its own unit of work,
// never inside the call that handed it over.
class Scheduler {
public:
    using Work = std::function<void()>;
    using Interval = std::chrono::milliseconds;

    virtual ~Scheduler() = default;

    virtual void post(Work work) = 0;
    // First run one interval from now, then every interval.
    virtual std::unique_ptr<Timer> repeating(Interval interval, Work work) = 0;
    virtual std::unique_ptr<Timer> once(Interval delay, Work work) = 0;
};

}  // namespace clipmara
