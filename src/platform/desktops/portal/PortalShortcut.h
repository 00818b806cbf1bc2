#pragma once

#include <QDBusObjectPath>
#include <QKeySequence>
#include <QObject>
#include <QVariantMap>

namespace clipmara {

// One desktop-wide shortcut through the desktop portal's GlobalShortcuts interface, which Wayland
// desktops offer where a client cannot grab keys itself: a session is created, the shortcut bound
// with the combination as its preferred trigger (the desktop may ask the user, who may choose
// other keys), and each activation arrives as a signal.
class PortalShortcut final : public QObject {
    Q_OBJECT
public:
    // Whether the session bus has a desktop portal that offers GlobalShortcuts.
    static bool offered();
    // The trigger in the portal's notation, "CTRL+ALT+v"; empty for a sequence it cannot name.
    static QString trigger(const QKeySequence& keys);

    // Whether the portal's answer to BindShortcuts lists the shortcut with a trigger.
    static bool confirms(const QVariantMap& results, const QString& id);

    PortalShortcut(const QString& id, const QString& description, const QKeySequence& keys, QObject* parent = nullptr);

signals:
    void activated();
    // The portal's answer to the binding: whether the shortcut is confirmed in place.
    void bound(bool ok);

private slots:
    void sessionCreated(uint response, const QVariantMap& results);
    void shortcutsBound(uint response, const QVariantMap& results);
    void shortcutActivated(
        const QDBusObjectPath& session, const QString& id, qulonglong timestamp, const QVariantMap& options);

private:
    // The object path the portal answers a request with this token on.
    QString requestPath(const QString& token) const;

    QString id;
    QString description;
    QString preferredTrigger;
    QString session;
};

}  // namespace clipmara
