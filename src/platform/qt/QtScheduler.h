#pragma once

#include "ports/Scheduler.h"

#include <QObject>

namespace clipmara {

// The scheduler over Qt's event loop. Qt's timers keep firing while a menu is open or the user
// drags, since those run nested event loops.
class QtScheduler final : public Scheduler {
public:
    void post(Work work) override;
    std::unique_ptr<Timer> repeating(Interval interval, Work work) override;
    std::unique_ptr<Timer> once(Interval delay, Work work) override;

private:
    QObject context;
};

}  // namespace clipmara
