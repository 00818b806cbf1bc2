#include "ui/shell/TrayIcon.h"

#include "app/MenuModel.h"
#include "ui/common/ModePresentation.h"
#include "ui/menu/MenuWindow.h"
#include "ui/menu/TrayMenu.h"

namespace clipmara {

TrayIcon::TrayIcon(MenuModel& model, QObject* parent)
    : QObject(parent),
      model(model),
      menu(std::make_unique<TrayMenu>(model))
{
    tray.setContextMenu(menu.get());
    connect(&tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            menuWindow().toggle(tray.geometry());
    });
    subscription = model.changes().subscribe([this] { render(); });
    render();
}

TrayIcon::~TrayIcon()
{
    model.changes().unsubscribe(subscription);
    tray.setContextMenu(nullptr);
}

MenuWindow& TrayIcon::menuWindow()
{
    // Built on the first click: many sessions never open it, and it is quick to build.
    if (!window)
        window = std::make_unique<MenuWindow>(model);
    return *window;
}

void TrayIcon::render()
{
    const PasteMode mode = model.mode();
    tray.setIcon(ModePresentation::icon(mode));
    tray.setToolTip(QStringLiteral("Clipmara — %1").arg(QString::fromStdString(MenuModel::modeName(mode))));
}

}  // namespace clipmara
