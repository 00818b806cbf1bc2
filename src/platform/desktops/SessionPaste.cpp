#include "platform/desktops/SessionPaste.h"

#include "base/Log.h"
#include "platform/desktops/WaylandPasteTarget.h"
#include "platform/desktops/XwaylandFocus.h"
#include "platform/desktops/kde/KWinFocus.h"
#include "platform/desktops/portal/RemoteDesktopKeyboard.h"
#include "platform/desktops/wlroots/SwayFocus.h"
#include "platform/wayland/WaylandKeyboard.h"
#include "platform/x11/X11ActiveWindow.h"
#include "platform/x11/X11PasteTarget.h"

#include <QStandardPaths>

#include <unistd.h>

namespace clipmara::SessionPaste {

namespace {

std::unique_ptr<WindowFocus> waylandFocus(const DesktopSession& session, const X11ActiveWindow& activeWindow)
{
    if (session.family == DesktopSession::Family::sway)
        if (auto sway = SwayFocus::connect(qEnvironmentVariable("SWAYSOCK")))
            return sway;
    if (session.family == DesktopSession::Family::kde)
        if (auto kwin =
                KWinFocus::connect(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), ::getpid()))
            return kwin;
    if (activeWindow.watching())
        return std::make_unique<XwaylandFocus>(activeWindow);
    return nullptr;
}

std::unique_ptr<PasteKeyboard> waylandKeyboard(Preferences& settings, std::string& failure)
{
    if (auto keys = WaylandKeyboard::connect(failure))
        return keys;
    if (RemoteDesktopKeyboard::offered()) {
        // Said, or a compositor that failed us would hide behind the portal's answer.
        Log::info(Log::Area::desktop, "the history pastes through the desktop portal: " + failure);
        return std::make_unique<RemoteDesktopKeyboard>(settings);
    }
    failure += ", and there is no desktop portal";
    return nullptr;
}

}  // namespace

std::unique_ptr<PasteTarget> choose(const DesktopSession& session, Preferences& settings, X11ActiveWindow& activeWindow)
{
    if (!session.wayland)
        return std::make_unique<X11PasteTarget>(activeWindow);
    std::unique_ptr<WindowFocus> focus = waylandFocus(session, activeWindow);
    std::string failure;
    std::unique_ptr<PasteKeyboard> keyboard = focus ? waylandKeyboard(settings, failure) : nullptr;
    if (!focus)
        failure = "the compositor does not tell which window has the focus";
    if (!keyboard) {
        Log::info(Log::Area::desktop, "pasting from the history only copies on this desktop: " + failure);
        return nullptr;
    }
    return std::make_unique<WaylandPasteTarget>(std::move(focus), std::move(keyboard));
}

}  // namespace clipmara::SessionPaste
