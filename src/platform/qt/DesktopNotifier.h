#pragma once

#include "ports/Notifier.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>

namespace clipmara {

// Desktop notifications through org.freedesktop.Notifications on the session bus. The call is
// asynchronous; when no notification service answers (none running, no bus), the message goes to
// the fallback instead, e.g. the tray icon's balloon.
class DesktopNotifier final : public QObject, public Notifier {
    Q_OBJECT
public:
    using Fallback = std::function<void(const QString& summary, const QString& body)>;

    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";

    explicit DesktopNotifier(Fallback fallback = {}, QObject* parent = nullptr);
    // On another bus than the session bus (tests).
    DesktopNotifier(QDBusConnection bus, Fallback fallback, QObject* parent = nullptr);

    void notify(const std::string& summary, const std::string& body) override;
    void notify(const QString& summary, const QString& body);

private:
    QDBusConnection bus;
    Fallback fallback;
};

}  // namespace clipmara
