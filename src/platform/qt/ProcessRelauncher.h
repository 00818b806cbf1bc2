#pragma once

#include "platform/Relauncher.h"

#include <functional>

namespace clipmara {

// Starts our own executable again (its path and arguments, never through a shell) and quits. The
// successor waits for this process to end before it takes over the clipboard and the history.
class ProcessRelauncher final : public Relauncher {
public:
    static constexpr const char* predecessorVariable = "CLIPMARA_HANDOVER_PID";

    // `handOver` gives up what the successor must take: the single-instance name or lock.
    explicit ProcessRelauncher(std::function<void()> handOver) : handOver(std::move(handOver)) {}
    void relaunch() override;

    // In the successor: waits (bounded) until the predecessor named in the environment has ended.
    static void waitForPredecessor();

private:
    std::function<void()> handOver;
};

}  // namespace clipmara
