#include "platform/qt/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace clipmara {

namespace {

// Long enough to read one line, short enough not to linger; the server may choose otherwise.
constexpr int expireMilliseconds = 6000;

}  // namespace

DesktopNotifier::DesktopNotifier(Fallback fallback, QObject* parent)
    : DesktopNotifier(QDBusConnection::sessionBus(), std::move(fallback), parent)
{ }

DesktopNotifier::DesktopNotifier(QDBusConnection bus, Fallback fallback, QObject* parent)
    : QObject(parent),
      bus(std::move(bus)),
      fallback(std::move(fallback))
{ }

void DesktopNotifier::notify(const std::string& summary, const std::string& body)
{
    notify(QString::fromStdString(summary), QString::fromStdString(body));
}

void DesktopNotifier::notify(const QString& summary, const QString& body)
{
    if (!bus.isConnected()) {
        if (fallback)
            fallback(summary, body);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
        QString::fromLatin1(service), QStringLiteral("Notify"));
    call << QStringLiteral("Clipmara") << 0u << QStringLiteral("clipmara") << summary << body << QStringList()
         << QVariantMap() << expireMilliseconds;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this, summary, body](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<quint32> reply = *finished;
            if (reply.isError() && fallback)
                fallback(summary, body);
            finished->deleteLater();
        });
}

}  // namespace clipmara
