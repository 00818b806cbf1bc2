#pragma once

#include "ui/history/PasteTarget.h"

#include <QTimer>

#include <xcb/xcb.h>

#include <optional>

namespace clipmara {

// Pastes into the window that was active before the history window, on X11: asks the window manager
// to activate it again (_NET_ACTIVE_WINDOW, as a pager does), waits until it is active and the user's
// modifier keys are up, then types the paste chord with XTEST — Ctrl+Shift+V for terminals, Ctrl+V
// elsewhere. Elsewhere than on X11, or without XTEST, paste() says it cannot.
class X11PasteTarget final : public PasteTarget {
public:
    X11PasteTarget();

    void remember() override;
    bool paste() override;

private:
    void sendWhenActive();

    std::optional<xcb_window_t> remembered;
    xcb_window_t pending = XCB_WINDOW_NONE;
    bool terminal = false;
    int attempts = 0;
    QTimer poll;
};

}  // namespace clipmara
