#include "platform/qt/DBusService.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTimer>

namespace clipmara {

namespace {

const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString introspectableInterface = QStringLiteral("org.freedesktop.DBus.Introspectable");
const QString modeProperty = QStringLiteral("Mode");

QString ours()
{
    return QString::fromLatin1(DBusService::interfaceName);
}

}  // namespace

DBusService::DBusService(ChangeNotifier& modeChanges, Commands commands, QObject* parent)
    : QDBusVirtualObject(parent),
      modeChanges(modeChanges),
      commands(std::move(commands)),
      announcedMode(mode())
{
    subscription = modeChanges.subscribe([this] { announceModeChange(); });
}

DBusService::~DBusService()
{
    modeChanges.unsubscribe(subscription);
    if (registered)
        QDBusConnection::sessionBus().unregisterObject(QString::fromLatin1(objectPath));
}

void DBusService::registerOnSessionBus()
{
    registered = QDBusConnection::sessionBus().registerVirtualObject(QString::fromLatin1(objectPath), this);
}

QString DBusService::mode() const
{
    const std::string_view raw = PasteModes::rawValue(commands.mode());
    return QString::fromLatin1(raw.data(), static_cast<qsizetype>(raw.size()));
}

QString DBusService::introspect(const QString&) const
{
    return QStringLiteral("  <interface name=\"org.clipmara.Clipmara\">\n"
                          "    <property name=\"Mode\" type=\"s\" access=\"readwrite\"/>\n"
                          "    <method name=\"ShowHistory\"/>\n"
                          "    <method name=\"ShowMenu\"/>\n"
                          "    <method name=\"Quit\"/>\n"
                          "  </interface>\n");
}

bool DBusService::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QDBusMessage reply = answer(message);
    if (reply.type() == QDBusMessage::InvalidMessage)
        return false;
    connection.send(reply);
    return true;
}

QDBusMessage DBusService::answer(const QDBusMessage& message)
{
    const QString interface = message.interface();
    const QString member = message.member();
    const QList<QVariant> arguments = message.arguments();
    if ((interface == ours() || interface.isEmpty()) && arguments.isEmpty()) {
        // Run after the reply has gone out.
        if (member == QLatin1String("ShowHistory")) {
            QTimer::singleShot(0, this, [this] {
                if (commands.showHistory)
                    commands.showHistory();
            });
            return message.createReply();
        }
        if (member == QLatin1String("ShowMenu")) {
            QTimer::singleShot(0, this, [this] {
                if (commands.showMenu)
                    commands.showMenu();
            });
            return message.createReply();
        }
        if (member == QLatin1String("Quit")) {
            QTimer::singleShot(0, this, [this] {
                if (commands.quit)
                    commands.quit();
            });
            return message.createReply();
        }
    }
    if (interface == propertiesInterface) {
        const bool aboutOurs = !arguments.isEmpty() && arguments[0].toString() == ours();
        if (member == QLatin1String("GetAll") && arguments.size() == 1) {
            QVariantMap all;
            if (aboutOurs)
                all.insert(modeProperty, mode());
            return message.createReply(QVariant::fromValue(all));
        }
        const bool aboutMode = aboutOurs && arguments.size() >= 2 && arguments[1].toString() == modeProperty;
        if (member == QLatin1String("Get") && arguments.size() == 2) {
            if (!aboutMode)
                return message.createErrorReply(QDBusError::UnknownProperty, QStringLiteral("No such property"));
            return message.createReply(QVariant::fromValue(QDBusVariant(mode())));
        }
        if (member == QLatin1String("Set") && arguments.size() == 3) {
            if (!aboutMode)
                return message.createErrorReply(QDBusError::UnknownProperty, QStringLiteral("No such property"));
            const QVariant value = arguments[2].value<QDBusVariant>().variant();
            const auto chosen = value.typeId() == QMetaType::QString
                ? PasteModes::fromRawValue(value.toString().toStdString())
                : std::nullopt;
            if (!chosen)
                return message.createErrorReply(
                    QDBusError::InvalidArgs, QStringLiteral("Mode is one of \"disabled\", \"plainText\", \"cuewise\""));
            commands.selectMode(*chosen);
            return message.createReply();
        }
    }
    if (interface == introspectableInterface)
        return {};  // Qt answers it from introspect()
    return message.createErrorReply(
        QDBusError::UnknownMethod, QStringLiteral("No such method: %1.%2").arg(interface, member));
}

void DBusService::announceModeChange()
{
    const QString current = mode();
    if (current == announcedMode)
        return;
    announcedMode = current;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(objectPath), propertiesInterface, QStringLiteral("PropertiesChanged"));
    signal << ours() << QVariantMap{{modeProperty, current}} << QStringList{};
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace clipmara
