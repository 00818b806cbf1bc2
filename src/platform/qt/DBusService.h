#pragma once

#include "base/ChangeNotifier.h"
#include "base/PasteMode.h"

#include <QDBusVirtualObject>

#include <functional>

namespace clipmara {

// The scripting interface on the session bus: interface org.clipmara.Clipmara at /Clipmara with the
// read/write property Mode and the methods ShowHistory, ShowMenu and Quit. Written as a virtual object so a
// bad Mode is refused with a D-Bus error instead of being dropped silently.
class DBusService final : public QDBusVirtualObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "org.clipmara.Clipmara";
    static constexpr const char* objectPath = "/Clipmara";
    static constexpr const char* interfaceName = "org.clipmara.Clipmara";

    struct Commands {
        std::function<PasteMode()> mode;
        // Does what a mode row of the menu does.
        std::function<void(PasteMode)> selectMode;
        std::function<void()> showHistory;
        std::function<void()> showMenu;
        std::function<void()> quit;
    };

    // `modeChanges` tells when the mode may have changed, to announce it on the bus.
    DBusService(ChangeNotifier& modeChanges, Commands commands, QObject* parent = nullptr);
    ~DBusService() override;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
    // Serves the interface at its object path on the session bus, until destroyed.
    void registerOnSessionBus();

private:
    QString mode() const;
    QDBusMessage answer(const QDBusMessage& message);
    void announceModeChange();

    ChangeNotifier& modeChanges;
    Commands commands;
    QString announcedMode;
    ChangeNotifier::Token subscription;
    bool registered = false;
};

}  // namespace clipmara
