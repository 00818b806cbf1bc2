#pragma once

#include "app/MenuModel.h"

#include <QMenu>

class QActionGroup;

namespace clipmara {

// The tray's context menu: the menu window's commands as a plain menu, for trays that show only
// menus. It renders again whenever the menu model changes.
class TrayMenu final : public QMenu {
    Q_OBJECT
public:
    explicit TrayMenu(MenuModel& model, QWidget* parent = nullptr);
    ~TrayMenu() override;

    void render();

private:
    void chooseLanguage(QAction* action);
    void renderExpiry();

    MenuModel& model;
    QAction* modeCaption;
    std::vector<QAction*> modeActions;
    QAction* recentCaption;
    QAction* preview;
    QAction* nonText;
    QAction* launchAtLogin;
    QAction* copyBack;
    QMenu* expiryMenu;
    QMenu* languageMenu;
    std::vector<QAction*> languageActions;
    std::vector<std::pair<QAction*, MenuModel::Command>> commandActions;
    std::size_t subscription = 0;
};

}  // namespace clipmara
