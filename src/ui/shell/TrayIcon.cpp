#include "ui/shell/TrayIcon.h"

#include "app/MenuModel.h"
#include "ui/common/ModePresentation.h"
#include "ui/menu/MenuWindow.h"
#include "ui/menu/MenuPlacement.h"
#include "ui/menu/TrayMenu.h"
#include "app/PanelPlacement.h"
#include "ports/Pointer.h"
#include "ports/WorkArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace clipmara {

namespace {

QRect toRect(const ScreenRect& rect)
{
    return QRectF(rect.x, rect.y, rect.width, rect.height).toAlignedRect();
}

ScreenRect toScreenRect(const QRect& rect)
{
    return {static_cast<double>(rect.x()), static_cast<double>(rect.y()), static_cast<double>(rect.width()),
        static_cast<double>(rect.height())};
}

}  // namespace

TrayIcon::TrayIcon(MenuModel& model, TrayDesktop desktop, QObject* parent)
    : QObject(parent),
      model(model),
      desktop(std::move(desktop)),
      menu(std::make_unique<TrayMenu>(model))
{
    tray.setContextMenu(menu.get());
    connect(&tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            openMenu(true);
    });
    subscription = model.changes().subscribe([this] { render(); });
    render();
}

TrayIcon::~TrayIcon()
{
    model.changes().unsubscribe(subscription);
    // The tray does not own the menu, and `menu`, declared after `tray`, is destroyed before it.
    tray.setContextMenu(nullptr);
}

MenuWindow& TrayIcon::menuWindow()
{
    // Built on the first click: many sessions never open it, and it is quick to build.
    if (!window) {
        window = std::make_unique<MenuWindow>(model);
        if (desktop.placeWindow)
            window->setOnPlaced([this](QPoint at) { desktop.placeWindow(*window, at); });
    }
    return *window;
}

void TrayIcon::openMenu(bool toggle)
{
    const QRect icon = tray.geometry();
    const DesktopCoordinates flip = desktop.workArea.coordinates();
    const std::optional<ScreenPoint> pointer = desktop.pointer.location();
    QRect anchor;
    if (icon.isValid() && !icon.isEmpty())
        anchor = icon;
    else if (pointer) {
        const ScreenPoint at = flip.flip(*pointer);
        anchor = QRect(QPoint(static_cast<int>(at.x), static_cast<int>(at.y)), QSize(1, 1));
    }
    const QScreen* screen = anchor.isValid() ? QGuiApplication::screenAt(anchor.center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        toggle ? menuWindow().toggle(anchor) : menuWindow().popUp(anchor);
        return;
    }
    // The screen less the bars the desktop names, which Qt's available area may still hold (sway).
    const WorkArea::Facts facts = desktop.workArea.read();
    const QRect usable =
        toRect(PanelPlacement::usableArea(toScreenRect(screen->availableGeometry()), facts.workArea, facts.docks));
    if (!anchor.isValid()) {
        std::vector<QRect> bars;
        for (const ScreenRect& dock : facts.docks)
            bars.push_back(toRect(dock));
        anchor = MenuPlacement::trayEdge(screen->geometry(), bars, usable);
    }
    if (toggle)
        menuWindow().toggle(anchor, usable);
    else
        menuWindow().popUp(anchor, true, usable);
}

void TrayIcon::render()
{
    const PasteMode mode = model.mode();
    tray.setIcon(ModePresentation::icon(mode));
    tray.setToolTip(QStringLiteral("Clipmara — %1").arg(QString::fromStdString(MenuModel::modeName(mode))));
}

}  // namespace clipmara
