#pragma once

#include "ports/WorkArea.h"

namespace clipmara {

// What the window manager says (EWMH): the current desktop's _NET_WORKAREA, the frames of the mapped
// dock windows (_NET_WM_WINDOW_TYPE_DOCK: panels, trays, task bars), and whether a compositing
// manager runs. Empty facts when not on X11 or without an EWMH window manager.
class X11WorkArea final : public WorkArea {
public:
    Facts read() const override;
    bool composited() const override;
    DesktopCoordinates coordinates() const override;
};

}  // namespace clipmara
