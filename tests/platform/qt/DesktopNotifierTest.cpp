#include "platform/qt/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace clipmara {

// A notification server that keeps what it was told, and answers with an error once told to refuse.
class FakeNotifications final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    QStringList received;
    bool refuse = false;

public slots:
    uint Notify(const QString& appName, uint, const QString& icon, const QString& summary, const QString& body,
        const QStringList&, const QVariantMap&, int)
    {
        received << appName + "|" + icon + "|" + summary + "|" + body;
        if (refuse)
            sendErrorReply(QDBusError::Failed, QStringLiteral("refused"));
        return 1;
    }
};

namespace {

// A session bus of the test's own, so nothing reaches the desktop the tests run on.
class PrivateBus {
public:
    // With --fork the started process ends once it has printed the address and the pid, so waiting
    // for it returns while the bus runs on. If that fails the address stays empty, which the tests
    // assert on first.
    PrivateBus()
    {
        QProcess daemon;
        daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--fork", "--print-address=1", "--print-pid=1"});
        daemon.waitForFinished(10000);
        const QStringList lines = QString::fromUtf8(daemon.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        if (lines.size() >= 2) {
            address = lines[0].trimmed();
            pid = lines[1].trimmed().toLongLong();
        }
    }
    ~PrivateBus()
    {
        // The forked daemon is no longer the QProcess's child and has to be ended by pid. Zero is
        // left out because kill() would then signal the test's own process group.
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
    }

    // Qt keeps connections under their names for the whole process, so each use takes its own name
    // and disconnects it at the end.
    QDBusConnection connect(const QString& name) const { return QDBusConnection::connectToBus(address, name); }

    QString address;
    qint64 pid = 0;
};

struct Told {
    QStringList messages;
    // The callback holds this pointer, so a Told must outlive the notifier; the tests declare it
    // first.
    DesktopNotifier::Fallback fallback()
    {
        return [this](const QString& summary, const QString& body) { messages << summary + "|" + body; };
    }
};

}  // namespace

TEST(DesktopNotifierTest, TellsTheNotificationServiceAndNotTheFallback)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    QDBusConnection serverSide = bus.connect(QStringLiteral("notifications-server"));
    FakeNotifications server;
    ASSERT_TRUE(serverSide.registerObject(
        QString::fromLatin1(DesktopNotifier::path), &server, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serverSide.registerService(QString::fromLatin1(DesktopNotifier::service)));

    Told told;
    DesktopNotifier notifier(bus.connect(QStringLiteral("notifications-client")), told.fallback());
    notifier.notify(std::string("Clipmara"), std::string("Nothing could open tel:+4930123"));

    QTRY_COMPARE_WITH_TIMEOUT(server.received.size(), 1, 5000);
    EXPECT_EQ(server.received.front(), QStringLiteral("Clipmara|clipmara|Clipmara|Nothing could open tel:+4930123"));

    // The server answers in order, so once the refusal of a second message has reached the fallback,
    // the answer to the first has been handled too: the fallback must have been told the second alone.
    server.refuse = true;
    notifier.notify(std::string("Clipmara"), std::string("refused"));
    QTRY_VERIFY_WITH_TIMEOUT(told.messages.contains(QStringLiteral("Clipmara|refused")), 5000);
    EXPECT_EQ(told.messages.join(QLatin1Char('\n')).toStdString(), "Clipmara|refused");
    QDBusConnection::disconnectFromBus(QStringLiteral("notifications-server"));
    QDBusConnection::disconnectFromBus(QStringLiteral("notifications-client"));
}

TEST(DesktopNotifierTest, FallsBackWhenNoServiceAnswers)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty()) << "dbus-daemon did not start";
    Told told;
    DesktopNotifier notifier(bus.connect(QStringLiteral("no-server-client")), told.fallback());
    notifier.notify(std::string("Clipmara"), std::string("one line"));
    // With a working bus but no service, the failure may arrive later, so the loop runs for up to
    // five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(told.messages.size(), 1, 5000);
    EXPECT_EQ(told.messages.front(), QStringLiteral("Clipmara|one line"));
    QDBusConnection::disconnectFromBus(QStringLiteral("no-server-client"));
}

TEST(DesktopNotifierTest, FallsBackAtOnceWithoutABus)
{
    Told told;
    DesktopNotifier notifier(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus")),
        told.fallback());
    notifier.notify(std::string("Clipmara"), std::string("one line"));
    ASSERT_EQ(told.messages.size(), 1);
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
}

}  // namespace clipmara

#include "DesktopNotifierTest.moc"
