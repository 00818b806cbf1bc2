#include "platform/qt/SingleInstance.h"

#include "base/Log.h"
#include "platform/linux/ShowChannel.h"
#include "platform/qt/DBusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace clipmara {

SingleInstance::SingleInstance(const InstanceLock& lock) : lock(lock) { }

SingleInstance::~SingleInstance()
{
    // Given up while the lock is still ours, so a successor that gets the lock finds the name free.
    if (onBus)
        QDBusConnection::sessionBus().interface()->unregisterService(QString::fromLatin1(DBusService::serviceName));
    if (listening >= 0) {
        delete notifier;
        ::close(listening);
        ::unlink(lock.socketFile().c_str());
    }
}

bool SingleInstance::claim(InstanceLock& lock, bool successor)
{
    if (lock.tryTake())
        return true;
    if (!successor)
        return false;
    Log::info(Log::Area::start,
        "waiting for the previous Clipmara to end (at most " + std::to_string(successorBound.count()) + " s)");
    if (lock.waitFor(successorBound))
        return true;
    Log::error(Log::Area::start,
        "the previous Clipmara is still running after " + std::to_string(successorBound.count()) +
            " s; not starting a second one");
    return false;
}

bool SingleInstance::claimBusName()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return true;
    const QString name = QString::fromLatin1(DBusService::serviceName);
    auto reply = bus.interface()->registerService(
        name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    // A predecessor killed a moment ago may still own the name until the bus notices it is gone.
    for (int attempt = 0;
         attempt < 40 && reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceNotRegistered;
         ++attempt) {
        const auto owner = bus.interface()->servicePid(name);
        if (owner.isValid() && (::kill(static_cast<pid_t>(owner.value()), 0) == 0 || errno == EPERM))
            break;
        ::usleep(50 * 1000);
        reply = bus.interface()->registerService(
            name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    }
    onBus = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    // A bus that refuses for another reason (a policy) leaves us without a name, not without Clipmara.
    return onBus || !reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceNotRegistered;
}

void SingleInstance::listenForShowRequests(std::function<void(ShowChannel::Request)> onShow)
{
    show = std::move(onShow);
    if (lock.directory().empty() || listening >= 0)
        return;
    listening = ShowChannel::listen(lock.socketFile());
    if (listening < 0)
        return;
    notifier = new QSocketNotifier(listening, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        const std::optional<ShowChannel::Request> asked = ShowChannel::acceptRequests(listening);
        if (asked && show)
            show(*asked);
    });
}

bool SingleInstance::askRunningInstanceToShow(const InstanceLock& lock, ShowChannel::Request request)
{
    if (!lock.directory().empty() && ShowChannel::ask(lock.socketFile(), request))
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(DBusService::serviceName),
        QString::fromLatin1(DBusService::objectPath), QString::fromLatin1(DBusService::interfaceName),
        request == ShowChannel::Request::menu ? QStringLiteral("ShowMenu") : QStringLiteral("ShowHistory"));
    return bus.call(call, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

}  // namespace clipmara
