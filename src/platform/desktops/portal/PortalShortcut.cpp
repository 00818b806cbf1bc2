#include "platform/desktops/portal/PortalShortcut.h"

#include "platform/desktops/KeyNotation.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QUuid>

namespace clipmara {

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// One entry of the shortcuts list, (sa{sv}).
struct ShortcutEntry {
    QString id;
    QVariantMap properties;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ShortcutEntry& entry)
{
    argument.beginStructure();
    argument << entry.id << entry.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ShortcutEntry& entry)
{
    argument.beginStructure();
    argument >> entry.id >> entry.properties;
    argument.endStructure();
    return argument;
}

QString token()
{
    return QStringLiteral("clipmara_") + QUuid::createUuid().toString(QUuid::Id128);
}

}  // namespace

}  // namespace clipmara

Q_DECLARE_METATYPE(clipmara::ShortcutEntry)

namespace clipmara {

bool PortalShortcut::offered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(service).value())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage;
}

QString PortalShortcut::trigger(const QKeySequence& keys)
{
    const KeyNotation::Parts parts = KeyNotation::of(keys, {"CTRL", "ALT", "SHIFT", "LOGO"});
    return parts.key.isEmpty() ? QString() : (parts.modifiers + QStringList{parts.keysym()}).join(QLatin1Char('+'));
}

PortalShortcut::PortalShortcut(const QString& id, const QString& description, const QKeySequence& keys, QObject* parent)
    : QObject(parent),
      id(id),
      description(description),
      preferredTrigger(trigger(keys))
{
    qDBusRegisterMetaType<ShortcutEntry>();
    qDBusRegisterMetaType<QList<ShortcutEntry>>();
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString handle = token();
    // Listen for the answer before asking, so it cannot be missed.
    bus.connect(service, requestPath(handle), requestInterface, QStringLiteral("Response"), this,
        SLOT(sessionCreated(uint, QVariantMap)));
    QDBusMessage create = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("CreateSession"));
    create << QVariantMap{{QStringLiteral("handle_token"), handle}, {QStringLiteral("session_handle_token"), token()}};
    bus.asyncCall(create);
}

QString PortalShortcut::requestPath(const QString& handle) const
{
    QString sender = QDBusConnection::sessionBus().baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, handle);
}

void PortalShortcut::sessionCreated(uint response, const QVariantMap& results)
{
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
    if (response != 0 || session.isEmpty()) {
        emit bound(false);
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(service, path, interface, QStringLiteral("Activated"), this,
        SLOT(shortcutActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    const QString requestToken = token();
    bus.connect(service, requestPath(requestToken), requestInterface, QStringLiteral("Response"), this,
        SLOT(shortcutsBound(uint, QVariantMap)));
    QVariantMap properties{{QStringLiteral("description"), description}};
    if (!preferredTrigger.isEmpty())
        properties.insert(QStringLiteral("preferred_trigger"), preferredTrigger);
    QDBusMessage bind = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("BindShortcuts"));
    bind << QVariant::fromValue(QDBusObjectPath(session)) << QVariant::fromValue(QList<ShortcutEntry>{{id, properties}})
         << QString() << QVariantMap{{QStringLiteral("handle_token"), requestToken}};
    bus.asyncCall(bind);
}

void PortalShortcut::shortcutsBound(uint response, const QVariantMap& results)
{
    emit bound(response == 0 && confirms(results, id));
}

bool PortalShortcut::confirms(const QVariantMap& results, const QString& id)
{
    // A portal may answer success having bound nothing (asking the user elsewhere, or failing
    // quietly): only a shortcut listed back with the keys that trigger it is in place.
    const QVariant listed = results.value(QStringLiteral("shortcuts"));
    QList<ShortcutEntry> shortcuts;
    if (listed.canConvert<QDBusArgument>())
        listed.value<QDBusArgument>() >> shortcuts;
    else if (listed.canConvert<QList<ShortcutEntry>>())
        shortcuts = listed.value<QList<ShortcutEntry>>();
    for (const ShortcutEntry& entry : shortcuts)
        if (entry.id == id &&
            !entry.properties.value(QStringLiteral("trigger_description")).toString().trimmed().isEmpty())
            return true;
    return false;
}

void PortalShortcut::shortcutActivated(
    const QDBusObjectPath& from, const QString& shortcut, qulonglong, const QVariantMap&)
{
    if (from.path() == session && shortcut == id)
        emit activated();
}

}  // namespace clipmara
