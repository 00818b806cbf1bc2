#pragma once

#include <QDBusVirtualObject>

#include <functional>

namespace clipmara {

class ClipmaraViewModel;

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
        std::function<void()> showHistory;
        std::function<void()> showMenu;
        std::function<void()> quit;
    };

    DBusService(ClipmaraViewModel& viewModel, Commands commands, QObject* parent = nullptr);
    ~DBusService() override;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    QString mode() const;
    QDBusMessage answer(const QDBusMessage& message);
    void announceModeChange();

    ClipmaraViewModel& viewModel;
    Commands commands;
    QString announcedMode;
    std::size_t subscription;
};

}  // namespace clipmara
