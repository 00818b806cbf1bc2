#include "platform/desktops/kde/KWinPointer.h"

#include "platform/qt/QtPointer.h"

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
const QString reportPath = QStringLiteral("/pointer");
const QString reportInterface = QStringLiteral("org.clipmara.Pointer");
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

// Takes KWin's reports on a bus connection of its own, in a thread of its own.
class KWinPointer::Receiver final : public QDBusVirtualObject {
public:
    explicit Receiver(QString kwin) : kwin(std::move(kwin)) { }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.type() != QDBusMessage::MethodCallMessage || message.member() != QLatin1String("report"))
            return false;
        const QVariantList arguments = message.arguments();
        bool xOk = false, yOk = false;
        const double x = arguments.value(0).toString().toDouble(&xOk);
        const double y = arguments.value(1).toString().toDouble(&yOk);
        if (message.service() == kwin && arguments.size() == 2 && xOk && yOk) {
            std::lock_guard lock(mutex);
            latest = QPointF(x, y);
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

    std::optional<QPointF> waitForReportAfter(std::uint64_t seen)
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
    QPointF latest;
    std::uint64_t reports = 0;
};

std::unique_ptr<KWinPointer> KWinPointer::connect(const QString& scriptFolder)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || scriptFolder.isEmpty())
        return nullptr;
    const auto owner = bus.interface()->serviceOwner(kwinService);
    if (!owner.isValid() || owner.value().isEmpty())
        return nullptr;
    std::unique_ptr<KWinPointer> pointer(new KWinPointer);
    pointer->receiver = std::make_unique<Receiver>(owner.value());
    Receiver& receiver = *pointer->receiver;
    receiver.connectionName = QStringLiteral("clipmara-kwin-pointer");
    QDBusConnection own = QDBusConnection::connectToBus(QDBusConnection::SessionBus, receiver.connectionName);
    if (!own.isConnected())
        return nullptr;
    receiver.thread.setObjectName(QStringLiteral("KWin pointer"));
    receiver.thread.start();
    receiver.moveToThread(&receiver.thread);
    if (!own.registerVirtualObject(reportPath, &receiver))
        return nullptr;

    pointer->pluginName = QStringLiteral("clipmara-pointer-%1").arg(::getpid());
    pointer->scriptFile = scriptFolder + QLatin1Char('/') + pointer->pluginName + QStringLiteral(".js");
    QFile script(pointer->scriptFile);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString text = QStringLiteral(
        "callDBus(\"%1\", \"%2\", \"%3\", \"report\", String(workspace.cursorPos.x), String(workspace.cursorPos.y));\n")
                             .arg(own.baseService(), reportPath, reportInterface);
    if (script.write(text.toUtf8()) < 0 || !script.flush())
        return nullptr;
    return pointer;
}

KWinPointer::~KWinPointer()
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

std::optional<ScreenPoint> KWinPointer::location() const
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
    const std::optional<QPointF> reported = receiver->waitForReportAfter(seen);
    QDBusMessage unload = QDBusMessage::createMethodCall(
        kwinService, QStringLiteral("/Scripting"), scriptingInterface, QStringLiteral("unloadScript"));
    unload << pluginName;
    QDBusConnection::sessionBus().asyncCall(unload);
    if (!reported)
        return std::nullopt;
    return QtPointer::desktop().flip(ScreenPoint{reported->x(), reported->y()});
}

}  // namespace clipmara
