#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

namespace clipmara {

class MenuModel;
class MenuWindow;
class TrayMenu;

// The tray icon: the current mode's glyph in its colour, changing at once with the mode. A left
// click opens the menu window beside it; its context menu offers the same commands as a plain menu.
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(MenuModel& model, QObject* parent = nullptr);
    ~TrayIcon() override;

    QSystemTrayIcon& icon() { return tray; }
    MenuWindow& menuWindow();

private:
    void render();

    MenuModel& model;
    QSystemTrayIcon tray;
    std::unique_ptr<MenuWindow> window;
    std::unique_ptr<TrayMenu> menu;
    std::size_t subscription;
};

}  // namespace clipmara
