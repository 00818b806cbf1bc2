// A notification server for end-to-end tests: owns org.freedesktop.Notifications on the session
// bus and prints each notification it is sent.
//
//   clipmara-test-notifications
//
// It prints "ready" once it owns the name, then "notify <summary>|<body>" for each Notify call.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

#include <iostream>

namespace {

class Notifications final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    using QObject::QObject;

public slots:
    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body, const QStringList&,
        const QVariantMap&, int)
    {
        std::cout << "notify " << summary.toStdString() << "|" << body.toStdString() << std::endl;
        return ++last;
    }
    QStringList GetCapabilities() { return {QStringLiteral("body")}; }
    void CloseNotification(uint) { }
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = QStringLiteral("Clipmara tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("clipmara-test-notifications");
    }

private:
    uint last = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Notifications server;
    if (!bus.registerObject(
            QStringLiteral("/org/freedesktop/Notifications"), &server, QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications")))
        return 1;
    std::cout << "ready" << std::endl;
    return application.exec();
}

#include "clipmara_test_notifications.moc"
