#include "platform/desktops/kde/KWinScript.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include <unistd.h>

namespace clipmara {

namespace {

const QString kwinService = QStringLiteral("org.kde.KWin");
const QString scriptingInterface = QStringLiteral("org.kde.kwin.Scripting");
const QString scriptInterface = QStringLiteral("org.kde.kwin.Script");
const QString reportPath = QStringLiteral("/report");
const QString reportInterface = QStringLiteral("org.clipmara.KWinReport");
constexpr int callBound = 500;  // ms; KWin answers within a few
constexpr std::chrono::milliseconds reportBound{250};

QDBusMessage callKWin(
    const QString& path, const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kwinService, path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, callBound);
}

}  // namespace

class KWinScript::Receiver final : public QDBusVirtualObject {
public:
    explicit Receiver(QString kwin) : kwin(std::move(kwin)) { }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage || message.member() != QLatin1String("report"))
            return false;
        if (message.service() == kwin) {
            QStringList arguments;
            for (const QVariant& argument : message.arguments())
                arguments << argument.toString();
            std::lock_guard lock(mutex);
            latest = arguments;
            ++reports;
            arrived.notify_all();
        }
        connection.send(message.createReply());
        return true;
    }

    std::uint64_t count()
    {
        std::lock_guard lock(mutex);
        return reports;
    }

    std::optional<QStringList> waitForReportAfter(std::uint64_t seen)
    {
        std::unique_lock lock(mutex);
        if (!arrived.wait_for(lock, reportBound, [&] { return reports > seen; }))
            return std::nullopt;
        return latest;
    }

    QThread thread;
    QString connectionName;

private:
    const QString kwin;
    std::mutex mutex;
    std::condition_variable arrived;
    QStringList latest;
    std::uint64_t reports = 0;
};

std::unique_ptr<KWinScript> KWinScript::create(const QString& folder, const QString& purpose, const QString& body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || folder.isEmpty())
        return nullptr;
    const auto owner = bus.interface()->serviceOwner(kwinService);
    if (!owner.isValid() || owner.value().isEmpty())
        return nullptr;
    std::unique_ptr<KWinScript> script(new KWinScript);
    script->receiver = std::make_unique<Receiver>(owner.value());
    Receiver& receiver = *script->receiver;
    receiver.connectionName = QStringLiteral("clipmara-kwin-") + purpose;
    QDBusConnection own = QDBusConnection::connectToBus(QDBusConnection::SessionBus, receiver.connectionName);
    if (!own.isConnected())
        return nullptr;
    receiver.thread.setObjectName(QStringLiteral("KWin ") + purpose);
    receiver.thread.start();
    receiver.moveToThread(&receiver.thread);
    if (!own.registerVirtualObject(reportPath, &receiver))
        return nullptr;

    script->pluginName = QStringLiteral("clipmara-%1-%2").arg(purpose).arg(::getpid());
    script->scriptFile = folder + QLatin1Char('/') + script->pluginName + QStringLiteral(".js");
    QFile file(script->scriptFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString text = body;
    text.replace(QStringLiteral("%REPORT%("),
        QStringLiteral("callDBus(\"%1\", \"%2\", \"%3\", \"report\", ")
            .arg(own.baseService(), reportPath, reportInterface));
    if (file.write(text.toUtf8()) < 0 || !file.flush())
        return nullptr;
    return script;
}

KWinScript::~KWinScript()
{
    if (!scriptFile.isEmpty())
        QFile::remove(scriptFile);
    if (!receiver)
        return;
    QDBusConnection::connectToBus(QDBusConnection::SessionBus, receiver->connectionName).unregisterObject(reportPath);
    QDBusConnection::disconnectFromBus(receiver->connectionName);
    receiver->thread.quit();
    receiver->thread.wait();
}

std::optional<QStringList> KWinScript::run() const
{
    const std::uint64_t seen = receiver->count();
    QDBusMessage loaded = callKWin(
        QStringLiteral("/Scripting"), scriptingInterface, QStringLiteral("loadScript"), {scriptFile, pluginName});
    if (loaded.type() == QDBusMessage::ReplyMessage && loaded.arguments().value(0).toInt() < 0) {
        // Left loaded by a question that timed out: take it away and ask again.
        callKWin(QStringLiteral("/Scripting"), scriptingInterface, QStringLiteral("unloadScript"), {pluginName});
        loaded = callKWin(
            QStringLiteral("/Scripting"), scriptingInterface, QStringLiteral("loadScript"), {scriptFile, pluginName});
    }
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().value(0).toInt() < 0)
        return std::nullopt;
    const int id = loaded.arguments().value(0).toInt();
    // Plasma 5 serves each script at /<id>, Plasma 6 at /Scripting/Script<id>.
    if (callKWin(QStringLiteral("/%1").arg(id), scriptInterface, QStringLiteral("run"), {}).type() !=
        QDBusMessage::ReplyMessage)
        callKWin(QStringLiteral("/Scripting/Script%1").arg(id), scriptInterface, QStringLiteral("run"), {});
    std::optional<QStringList> reported = receiver->waitForReportAfter(seen);
    QDBusMessage unload = QDBusMessage::createMethodCall(
        kwinService, QStringLiteral("/Scripting"), scriptingInterface, QStringLiteral("unloadScript"));
    unload << pluginName;
    QDBusConnection::sessionBus().asyncCall(unload);
    return reported;
}

}  // namespace clipmara
