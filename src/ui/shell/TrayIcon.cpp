#include "ui/shell/TrayIcon.h"

#include "app/ClipmaraViewModel.h"
#include "localization/L10n.h"
#include "localization/LanguageManager.h"
#include "ui/common/ModePresentation.h"
#include "ui/menu/MenuWindow.h"
#include "ui/menu/TrayMenu.h"

namespace clipmara {

TrayIcon::TrayIcon(ClipmaraViewModel& viewModel, MenuCommands commands, QObject* parent)
    : QObject(parent), viewModel(viewModel), commands(commands), menu(std::make_unique<TrayMenu>(viewModel, std::move(commands)))
{
    tray.setContextMenu(menu.get());
    connect(&tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            menuWindow().toggle(tray.geometry());
    });
    subscription = viewModel.changes().subscribe([this] { render(); });
    languageSubscription = LanguageManager::shared().changes().subscribe([this] { render(); });
    render();
}

TrayIcon::~TrayIcon()
{
    viewModel.changes().unsubscribe(subscription);
    LanguageManager::shared().changes().unsubscribe(languageSubscription);
    tray.setContextMenu(nullptr);
}

MenuWindow& TrayIcon::menuWindow()
{
    // Built on the first click: many sessions never open it, and it is quick to build.
    if (!window)
        window = std::make_unique<MenuWindow>(viewModel, commands);
    return *window;
}

void TrayIcon::render()
{
    const PasteMode mode = viewModel.mode();
    tray.setIcon(ModePresentation::icon(mode));
    tray.setToolTip(QStringLiteral("Clipmara — %1").arg(QString::fromStdString(L10n::Mode::text(PasteModes::rawValue(mode)))));
}

}  // namespace clipmara
