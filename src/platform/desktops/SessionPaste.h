#pragma once

#include "platform/desktops/DesktopSession.h"

#include <memory>

namespace clipmara {

class PasteTarget;
class Preferences;
class X11ActiveWindow;

// Where the history pastes (Return), by the means the session has. X11: the X server
// activates the window and takes the keys. Wayland: the focus as sway's IPC, KWin's scripting or
// else Xwayland tells it, the keys through KWin's fake input or the virtual keyboard protocol,
// else the RemoteDesktop portal. Null where no means exists: the history then only copies.
namespace SessionPaste {

std::unique_ptr<PasteTarget> choose(
    const DesktopSession& session, Preferences& settings, X11ActiveWindow& activeWindow);

}  // namespace SessionPaste

}  // namespace clipmara
