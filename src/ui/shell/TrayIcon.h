#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

namespace clipmara {

class MenuModel;
class MenuWindow;
class Pointer;
class TrayMenu;
class WorkArea;

// Where the menu window goes when the icon is clicked, and what the desktop needs to put it there.
struct TrayDesktop {
    const Pointer& pointer;
    const WorkArea& workArea;
    // For a desktop that places windows itself (sway): moves the window to where Clipmara put it.
    std::function<void(QWidget&, QPoint)> placeWindow;
};

// The tray icon: the current mode's glyph in its colour, changing at once with the mode. A left
// click opens the menu window beside it: at the icon where the tray tells where it is (XEmbed), at
// the pointer where the desktop tells that, else beside the tray's end of the bar (StatusNotifierItem
// hosts on Wayland give no usable place: Qt drops the position of their Activate, and waybar's is
// the click's place within the icon); always inside the screen less its bars. Its context menu
// offers the same commands as a plain menu.
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    TrayIcon(MenuModel& model, TrayDesktop desktop, QObject* parent = nullptr);
    ~TrayIcon() override;

    QSystemTrayIcon& icon() { return tray; }
    MenuWindow& menuWindow();
    // The menu window where a click on the icon opens it; `toggle`: closed instead when open.
    void openMenu(bool toggle = false);

private:
    void render();

    MenuModel& model;
    TrayDesktop desktop;
    QSystemTrayIcon tray;
    std::unique_ptr<MenuWindow> window;
    std::unique_ptr<TrayMenu> menu;
    std::size_t subscription;
};

}  // namespace clipmara
