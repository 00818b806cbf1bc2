#pragma once

#include <QDBusContext>
#include <QObject>

#include <functional>

namespace clipmara {

class ClipmaraViewModel;

// The scripting interface on the session bus: org.clipmara.Clipmara at /Clipmara.
class DBusService final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.clipmara.Clipmara")
    Q_PROPERTY(QString Mode READ mode WRITE setMode)
public:
    static constexpr const char* serviceName = "org.clipmara.Clipmara";
    static constexpr const char* objectPath = "/Clipmara";
    static constexpr const char* interfaceName = "org.clipmara.Clipmara";

    struct Commands {
        std::function<void()> showHistory;
        std::function<void()> quit;
    };

    DBusService(ClipmaraViewModel& viewModel, Commands commands, QObject* parent = nullptr);

    QString mode() const;
    // What a mode row of the menu does; anything but the three raw values is refused.
    void setMode(const QString& mode);

public slots:
    void ShowHistory();
    void Quit();

private:
    ClipmaraViewModel& viewModel;
    Commands commands;
};

}  // namespace clipmara
