#pragma once

#include "platform/linux/InstanceLock.h"
#include "platform/linux/ShowChannel.h"

#include <QObject>

#include <chrono>
#include <functional>

class QSocketNotifier;

namespace clipmara {

// One Clipmara per user and runtime directory. The instance lock decides, before anything else is
// started; its holder then takes the bus name org.clipmara.Clipmara and listens on the show channel,
// so a second start reaches it with or without a session bus.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // How long a relaunched Clipmara waits for its predecessor to let go.
    static constexpr std::chrono::seconds successorBound{120};

    // True when this process is Clipmara now. A successor (relaunch) waits for its predecessor
    // within successorBound and says so on standard error. Needs no application object.
    static bool claim(InstanceLock& lock, bool successor);
    // Asks the instance that runs to show itself (the window named): through the show channel, else over the bus.
    static bool askRunningInstanceToShow(
        const InstanceLock& lock, ShowChannel::Request request = ShowChannel::Request::show);

    // Built once the lock is ours.
    explicit SingleInstance(const InstanceLock& lock);
    ~SingleInstance() override;

    // With the lock held and a QCoreApplication: the bus name. False when another process holds it
    // (an instance of another runtime directory on this bus): this one must not run beside it.
    bool claimBusName();
    // Calls `show` whenever a further start asks, with the window it named.
    void listenForShowRequests(std::function<void(ShowChannel::Request)> show);
    bool usesBus() const { return onBus; }

private:
    const InstanceLock& lock;
    bool onBus = false;
    int listening = -1;
    QSocketNotifier* notifier = nullptr;
    std::function<void(ShowChannel::Request)> show;
};

}  // namespace clipmara
