#include "platform/desktops/kde/KGlobalAccelShortcut.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>

namespace clipmara {

namespace {

const QString service = QStringLiteral("org.kde.kglobalaccel");
const QString path = QStringLiteral("/kglobalaccel");
const QString interface = QStringLiteral("org.kde.KGlobalAccel");
const QString componentInterface = QStringLiteral("org.kde.kglobalaccel.Component");
const QString component = QStringLiteral("clipmara");
const QString componentName = QStringLiteral("Clipmara");
constexpr int callBound = 2000;  // ms

// The service's flags for setShortcut.
constexpr uint isDefault = 1;
constexpr uint setPresent = 2;

QDBusMessage call(const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, callBound);
}

}  // namespace

bool KGlobalAccelShortcut::offered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a connection there is no bus to ask, so that is tested first. The question does not
    // start the service.
    return bus.isConnected() && bus.interface()->isServiceRegistered(service).value();
}

std::unique_ptr<KGlobalAccelShortcut> KGlobalAccelShortcut::registerAction(
    const QString& action, const QString& friendlyName, const QKeySequence& keys)
{
    if (keys.isEmpty() || !offered())
        return nullptr;
    qDBusRegisterMetaType<QList<int>>();
    const QStringList actionId{component, action, componentName, friendlyName};
    const QList<int> wanted{keys[0].toCombined()};
    if (call(QStringLiteral("doRegister"), {actionId}).type() != QDBusMessage::ReplyMessage)
        return nullptr;
    call(QStringLiteral("setShortcut"), {actionId, QVariant::fromValue(wanted), isDefault});
    const QDBusMessage present =
        call(QStringLiteral("setShortcut"), {actionId, QVariant::fromValue(wanted), setPresent});
    if (present.type() != QDBusMessage::ReplyMessage)
        return nullptr;
    const QList<int> active = qdbus_cast<QList<int>>(present.arguments().value(0));
    if (active.isEmpty() || active.front() == 0)
        return nullptr;
    const QDBusMessage found = call(QStringLiteral("getComponent"), {component});
    const QString componentPath = found.arguments().value(0).value<QDBusObjectPath>().path();
    if (found.type() != QDBusMessage::ReplyMessage || componentPath.isEmpty())
        return nullptr;
    std::unique_ptr<KGlobalAccelShortcut> shortcut(
        new KGlobalAccelShortcut(action, QKeySequence(QKeyCombination::fromCombined(active.front()))));
    if (!QDBusConnection::sessionBus().connect(service, componentPath, componentInterface,
            QStringLiteral("globalShortcutPressed"), shortcut.get(), SLOT(pressed(QString, QString, qlonglong))))
        return nullptr;
    return shortcut;
}

// The signal covers the whole component, so each shortcut object hears of its other actions too
// and lets through only its own.
void KGlobalAccelShortcut::pressed(const QString& fromComponent, const QString& pressedAction, qlonglong)
{
    if (fromComponent == component && pressedAction == action)
        emit activated();
}

}  // namespace clipmara
