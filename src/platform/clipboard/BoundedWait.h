#pragma once

#include <chrono>

namespace clipmara::BoundedWait {

// The few waits where no event loop runs (the hand-over at quit): `step` is given the time left and
// says whether the wait is over; it is called again until it is or the time runs out. True when
// `step` ended it.
template <typename Step> bool until(std::chrono::milliseconds timeout, Step step)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (step(left))
            return true;
    }
}

}  // namespace clipmara::BoundedWait
