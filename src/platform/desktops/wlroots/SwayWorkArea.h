#pragma once

#include "platform/x11/X11WorkArea.h"
#include "ports/WorkArea.h"

#include <string>

namespace clipmara {

// The work area on sway, which sets no _NET_WORKAREA for Xwayland: asked of sway's IPC at each
// reading (a local round trip of well under a millisecond), so a bar that appeared or moved since
// counts at once. Compositing and coordinates are the X11 display's, where Clipmara's windows are.
class SwayWorkArea final : public WorkArea {
public:
    explicit SwayWorkArea(std::string socketPath) : socketPath(std::move(socketPath)) { }

    Facts read() const override;
    bool composited() const override { return display.composited(); }
    DesktopCoordinates coordinates() const override { return display.coordinates(); }

private:
    std::string socketPath;
    X11WorkArea display;
};

}  // namespace clipmara
