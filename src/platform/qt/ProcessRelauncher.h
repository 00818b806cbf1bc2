#pragma once

#include "ports/Relauncher.h"

namespace clipmara {

// Starts our own executable again (its path and arguments, never through a shell) and quits. The
// successor waits for the instance lock, which this process holds until it has ended, so it takes
// over the clipboard and the history only once they are free.
class ProcessRelauncher final : public Relauncher {
public:
    static constexpr const char* predecessorVariable = "CLIPMARA_HANDOVER_PID";

    void relaunch() override;

    // In the successor: whether this process was started by a relaunch (a valid predecessor named
    // in the environment). Removes the variable, so nothing started later inherits it.
    static bool isSuccessor();
};

}  // namespace clipmara
