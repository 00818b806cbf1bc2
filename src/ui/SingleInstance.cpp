/*
 * Decides whether this process is the one instance, by owning a bus name or, when no session bus
 * is connected, by holding a lock on a file. The claim lasts until release, which the destructor
 * also calls. A process that fails to claim can ask the running one to show itself over the bus.
 */
#include "ui/SingleInstance.h"

#include "ui/DBusService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace clipmara {

namespace {

QString lockPath()
{
    QString directory = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (directory.isEmpty() || !QDir(directory).exists()) {
        directory = QDir::tempPath() + QStringLiteral("/clipmara-%1").arg(::getuid());
        ::mkdir(QFile::encodeName(directory).constData(), 0700);
    }
    return directory + QStringLiteral("/clipmara.lock");
}

}  // namespace

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // Without queueing, a taken name is refused at once instead of being handed over later;
        // without replacement, a later process cannot take it from this one.
        const auto reply = bus.interface()->registerService(QString::fromLatin1(DBusService::serviceName),
            QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
        onBus = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
        // With a bus its answer is final, and the lock file is not tried.
        return onBus;
    }
    const QByteArray path = QFile::encodeName(lockPath());
    // The descriptor stays open because the lock lives with it. O_CLOEXEC keeps it out of programs
    // this process executes, which would otherwise hold the lock on.
    lockFile = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFile < 0)
        return true;  // no place for a lock: run rather than refuse to
    // LOCK_NB makes a held lock fail immediately rather than wait for the other process to end.
    if (::flock(lockFile, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFile);
        lockFile = -1;
        return false;
    }
    return true;
}

void SingleInstance::askRunningInstanceToShow()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(DBusService::serviceName),
        QString::fromLatin1(DBusService::objectPath), QString::fromLatin1(DBusService::interfaceName), QStringLiteral("ShowHistory"));
    // Waits at most two seconds for the reply, which is ignored.
    bus.call(call, QDBus::Block, 2000);
}

// Each claim is cleared once given up, so calling this again, as the destructor may, does nothing.
// Closing the descriptor drops the lock; the file itself stays, since only the lock counts.
void SingleInstance::release()
{
    if (onBus) {
        QDBusConnection::sessionBus().interface()->unregisterService(QString::fromLatin1(DBusService::serviceName));
        onBus = false;
    }
    if (lockFile >= 0) {
        ::close(lockFile);
        lockFile = -1;
    }
}

}  // namespace clipmara
