#pragma once

#include <QRect>

namespace clipmara {

class MenuWindow;
class Notifier;

// Keeps Clipmara reachable where no system tray can hold its icon (stock GNOME without the
// AppIndicator extension, some tiling window managers): one line on standard error, the menu window
// shown near the top-right corner of the primary screen (again at every further start), and a
// desktop notification saying how to reach Clipmara again. The tray icon stays asked for, so a tray
// that appears later docks it.
namespace NoTray {

// Neither a StatusNotifierItem host nor an XEmbed tray is there.
bool isTrayMissing();

// Where the menu window goes: its anchor, a point at the top-right corner of the visible area.
QRect topRightAnchor(const QRect& available);

void announce(MenuWindow& menu, Notifier& notifier);
// The menu window at the top-right corner, with its line saying why it is there; `activate`: with
// the keyboard (asked for by the user), else left to whatever has it (at start).
void showMenu(MenuWindow& menu, bool activate = true);

}  // namespace NoTray

}  // namespace clipmara
