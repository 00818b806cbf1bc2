#pragma once

#include <QString>

namespace clipmara {

// One Clipmara per user session: the bus name org.clipmara.Clipmara, or, without a session bus, an
// exclusive lock on a file in $XDG_RUNTIME_DIR.
class SingleInstance {
public:
    SingleInstance() = default;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;
    ~SingleInstance();

    // True when this process is now the one instance.
    bool claim();
    // Asks the instance that runs to show itself.
    static void askRunningInstanceToShow();
    // Gives the name or the lock up, so a successor can take it.
    void release();

    bool usesBus() const { return onBus; }

private:
    bool onBus = false;
    int lockFile = -1;
};

}  // namespace clipmara
