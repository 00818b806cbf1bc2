/*
 * Runs work from the event loop, either queued once through a context object or from a timer that
 * the returned object owns.
 */
#include "platform/qt/QtScheduler.h"

#include <QMetaObject>
#include <QTimer>

namespace clipmara {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer(Scheduler::Interval interval, bool single, Scheduler::Work work)
    {
        timer.setSingleShot(single);
        timer.setTimerType(Qt::CoarseTimer);
        QObject::connect(&timer, &QTimer::timeout, std::move(work));
        timer.start(interval);
    }

private:
    // Destroyed with the object, which stops it: the work fires only while the caller keeps the
    // Timer.
    QTimer timer;
};

}  // namespace

void QtScheduler::post(Work work)
{
    // Queued, so the work never runs inside post; work still waiting is dropped when the context
    // is destroyed.
    QMetaObject::invokeMethod(&context, std::move(work), Qt::QueuedConnection);
}

std::unique_ptr<Timer> QtScheduler::repeating(Interval interval, Work work)
{
    return std::make_unique<QtTimer>(interval, false, std::move(work));
}

std::unique_ptr<Timer> QtScheduler::once(Interval delay, Work work)
{
    return std::make_unique<QtTimer>(delay, true, std::move(work));
}

}  // namespace clipmara
