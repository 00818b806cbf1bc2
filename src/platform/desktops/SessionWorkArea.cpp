#include "platform/desktops/SessionWorkArea.h"

#include "platform/desktops/wlroots/SwayWorkArea.h"
#include "platform/x11/X11WorkArea.h"

namespace clipmara::SessionWorkArea {

std::unique_ptr<WorkArea> choose(const DesktopSession& session, const DesktopSession::Environment& environment)
{
    if (session.wayland && session.family == DesktopSession::Family::sway) {
        const std::string socket = environment("SWAYSOCK").value_or(std::string());
        if (!socket.empty())
            return std::make_unique<SwayWorkArea>(socket);
    }
    return std::make_unique<X11WorkArea>();
}

}  // namespace clipmara::SessionWorkArea
