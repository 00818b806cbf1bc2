#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>

#include <memory>

namespace clipmara {

// One desktop-wide shortcut registered with KDE's global shortcut service (org.kde.kglobalaccel on
// the session bus), as KDE's own programs do: it appears under System Settings → Shortcuts, where
// the user may change it, and works whatever window has the focus, on X11 and on Wayland.
class KGlobalAccelShortcut final : public QObject {
    Q_OBJECT
public:
    // Whether the service is on the session bus.
    static bool offered();

    // Registers the action with `keys` as its default and, unless the user chose other keys in
    // System Settings, as its keys. Null when the service refuses or binds no keys at all (another
    // action holds them): nothing counts as working that the desktop did not confirm.
    static std::unique_ptr<KGlobalAccelShortcut> registerAction(
        const QString& action, const QString& friendlyName, const QKeySequence& keys);

    // The keys the service says are in place.
    QKeySequence keys() const { return bound; }

signals:
    void activated();

private slots:
    void pressed(const QString& component, const QString& action, qlonglong timestamp);

private:
    KGlobalAccelShortcut(QString action, const QKeySequence& bound) : action(std::move(action)), bound(bound) { }

    QString action;
    QKeySequence bound;
};

}  // namespace clipmara
