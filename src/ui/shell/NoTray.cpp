#include "ui/shell/NoTray.h"

#include "base/Log.h"
#include "localization/L10n.h"
#include "ports/Notifier.h"
#include "ui/menu/MenuWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>

namespace clipmara::NoTray {

bool isTrayMissing()
{
    return !QSystemTrayIcon::isSystemTrayAvailable();
}

QRect topRightAnchor(const QRect& available)
{
    // QRect::right() is the last column inside, left + width - 1. An area at (0, 30) of 1920 by
    // 1050 gives a 1 by 1 anchor at (1919, 29), just above its top edge.
    return {available.right(), available.top() - 1, 1, 1};
}

void announce(MenuWindow& menu, Notifier& notifier)
{
    Log::warning(Log::Area::desktop,
        "no system tray (neither a StatusNotifierItem host nor an XEmbed tray); showing the menu. "
        "Run clipmara again to open it again.");
    showMenu(menu, false);
    notifier.notify(L10n::noTrayTitle(), L10n::noTrayMessage());
}

void showMenu(MenuWindow& menu, bool activate)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    menu.popUpWithoutTray(topRightAnchor(screen ? screen->availableGeometry() : QRect(0, 0, 1, 1)), activate);
}

}  // namespace clipmara::NoTray
