#pragma once

#include "platform/desktops/DesktopSession.h"
#include "ports/WorkArea.h"

#include <memory>

namespace clipmara {

// Where the session tells the room its bars leave: sway through its IPC (it sets no _NET_WORKAREA
// for Xwayland), every other desktop through the X11 window manager (EWMH), mutter on Wayland too.
namespace SessionWorkArea {

std::unique_ptr<WorkArea> choose(const DesktopSession& session, const DesktopSession::Environment& environment);

}  // namespace SessionWorkArea

}  // namespace clipmara
