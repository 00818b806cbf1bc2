#pragma once

#include "ui/menu/MenuCommands.h"

#include <QMenu>

class QActionGroup;

namespace clipmara {

class ClipmaraViewModel;

// The tray's context menu: the menu window's commands as a plain menu, for trays that show only
// menus. It renders again with the view model and the language manager.
class TrayMenu final : public QMenu {
    Q_OBJECT
public:
    TrayMenu(ClipmaraViewModel& viewModel, MenuCommands commands, QWidget* parent = nullptr);
    ~TrayMenu() override;

    void render();

private:
    void chooseLanguage(QAction* action);

    ClipmaraViewModel& viewModel;
    MenuCommands commands;
    QAction* modeCaption;
    std::vector<QAction*> modeActions;
    QAction* recentCaption;
    QAction* preview;
    QAction* nonText;
    QAction* launchAtLogin;
    QMenu* languageMenu;
    std::vector<QAction*> languageActions;
    std::vector<std::pair<QAction*, const char*>> commandActions;
    std::size_t viewModelSubscription = 0;
    std::size_t languageSubscription = 0;
};

}  // namespace clipmara
