#include "platform/desktops/portal/RemoteDesktopKeyboard.h"

#include "base/Log.h"
#include "platform/linux/PasteKeystrokes.h"
#include "ports/Preferences.h"
#include "ports/SettingKeys.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QUuid>

namespace clipmara {

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
constexpr uint keyboardDevice = 1;
constexpr uint persistUntilRevoked = 2;

QString token()
{
    return QStringLiteral("clipmara_") + QUuid::createUuid().toString(QUuid::Id128);
}

QString requestPath(const QString& handle)
{
    QString sender = QDBusConnection::sessionBus().baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, handle);
}

}  // namespace

bool RemoteDesktopKeyboard::offered()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusConnectionInterface* names = bus.interface();
    return names->isServiceRegistered(service).value() || names->activatableServiceNames().value().contains(service);
}

RemoteDesktopKeyboard::RemoteDesktopKeyboard(Preferences& settings, QObject* parent)
    : QObject(parent),
      settings(settings)
{
    // Whether this portal can give a keyboard at all, learnt without waiting for it.
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << QStringLiteral("AvailableDeviceTypes");
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusMessage reply = call->reply();
        const QVariant value = reply.arguments().value(0).value<QDBusVariant>().variant();
        if (reply.type() != QDBusMessage::ReplyMessage || (value.toUInt() & keyboardDevice) == 0) {
            refused = true;
            Log::info(Log::Area::desktop,
                "the desktop portal offers no remote-desktop keyboard: pasting from "
                "the history only copies");
        }
        call->deleteLater();
    });
}

QVariantMap RemoteDesktopKeyboard::deviceOptions(const QString& handleToken, const QString& restoreToken)
{
    QVariantMap options{{QStringLiteral("handle_token"), handleToken},
        {QStringLiteral("types"), QVariant::fromValue(keyboardDevice)},
        {QStringLiteral("persist_mode"), QVariant::fromValue(persistUntilRevoked)}};
    if (!restoreToken.isEmpty())
        options.insert(QStringLiteral("restore_token"), restoreToken);
    return options;
}

void RemoteDesktopKeyboard::prepare(std::function<void(bool ready)> ready)
{
    if (refused || step != Step::idle) {
        ready(false);
        return;
    }
    whenReady = std::move(ready);
    step = Step::creating;
    const QString handle = token();
    request(QStringLiteral("CreateSession"),
        {QVariantMap{{QStringLiteral("handle_token"), handle}, {QStringLiteral("session_handle_token"), token()}}},
        handle);
}

void RemoteDesktopKeyboard::request(const QString& method, const QVariantList& arguments, const QString& handleToken)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!pendingPath.isEmpty())
        bus.disconnect(service, pendingPath, requestInterface, QStringLiteral("Response"), this,
            SLOT(answered(uint, QVariantMap)));
    // Listen for the answer before asking, so it cannot be missed.
    pendingPath = requestPath(handleToken);
    bus.connect(
        service, pendingPath, requestInterface, QStringLiteral("Response"), this, SLOT(answered(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* reply) {
        if (reply->isError()) {
            Log::warning(
                Log::Area::desktop, "the RemoteDesktop portal refused: " + reply->error().message().toStdString());
            fail();
        }
        reply->deleteLater();
    });
}

void RemoteDesktopKeyboard::answered(uint response, const QVariantMap& results)
{
    if (response != 0) {
        // 1: the user declined, 2: the portal gave up.
        Log::info(Log::Area::desktop,
            response == 1 ? "pasting from the history was not allowed on this desktop"
                          : "the RemoteDesktop portal could not start a session");
        fail();
        return;
    }
    switch (step) {
    case Step::creating: {
        const QVariant handle = results.value(QStringLiteral("session_handle"));
        session = handle.canConvert<QDBusObjectPath>() ? handle.value<QDBusObjectPath>().path() : handle.toString();
        if (session.isEmpty())
            return fail();
        step = Step::selecting;
        const QString next = token();
        const QString restore =
            QString::fromStdString(settings.string(SettingKeys::remoteDesktopRestoreToken).value_or(""));
        request(QStringLiteral("SelectDevices"),
            {QVariant::fromValue(QDBusObjectPath(session)), deviceOptions(next, restore)}, next);
        break;
    }
    case Step::selecting: {
        step = Step::starting;
        const QString next = token();
        request(QStringLiteral("Start"),
            {QVariant::fromValue(QDBusObjectPath(session)), QString(),
                QVariantMap{{QStringLiteral("handle_token"), next}}},
            next);
        break;
    }
    case Step::starting: {
        // Each token serves once: the one handed back now is the one for next time.
        const QString restore = results.value(QStringLiteral("restore_token")).toString();
        if (!restore.isEmpty())
            settings.setString(SettingKeys::remoteDesktopRestoreToken, restore.toStdString());
        if ((results.value(QStringLiteral("devices")).toUInt() & keyboardDevice) == 0)
            return fail();
        step = Step::started;
        finishPreparing(true);
        break;
    }
    case Step::idle:
    case Step::started:
    case Step::typing:
        break;
    }
}

void RemoteDesktopKeyboard::fail()
{
    closeSession();
    finishPreparing(false);
}

void RemoteDesktopKeyboard::finishPreparing(bool ok)
{
    if (auto ready = std::exchange(whenReady, nullptr))
        ready(ok);
}

bool RemoteDesktopKeyboard::type(PasteKeys::Chord chord)
{
    if (step != Step::started)
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    const std::vector<PasteKeystrokes::Stroke> strokes = PasteKeystrokes::forChord(chord, 0);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        QDBusMessage key =
            QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("NotifyKeyboardKeysym"));
        key << QVariant::fromValue(QDBusObjectPath(session)) << QVariantMap() << static_cast<int>(strokes[i].key.keysym)
            << static_cast<uint>(strokes[i].pressed ? 1 : 0);
        if (i + 1 < strokes.size()) {
            // In order on the one connection; none waits for the one before.
            if (!bus.send(key))
                return false;
            continue;
        }
        // The session closes once the last key has been handled, not before.
        step = Step::typing;
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(key), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* reply) {
            closeSession();
            reply->deleteLater();
        });
    }
    return true;
}

void RemoteDesktopKeyboard::release()
{
    if (step != Step::typing)
        closeSession();
}

void RemoteDesktopKeyboard::closeSession()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!pendingPath.isEmpty())
        bus.disconnect(service, pendingPath, requestInterface, QStringLiteral("Response"), this,
            SLOT(answered(uint, QVariantMap)));
    pendingPath.clear();
    if (!session.isEmpty()) {
        bus.send(QDBusMessage::createMethodCall(
            service, session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Close")));
        session.clear();
    }
    step = Step::idle;
}

}  // namespace clipmara
