#pragma once

#include "ports/PasteTarget.h"

#include "base/ChangeNotifier.h"

#include <QTimer>

#include <xcb/xcb.h>

#include <optional>

namespace clipmara {

class X11ActiveWindow;

// Pastes into the window that was active before the history window, on X11: asks the window manager
// to activate it again (_NET_ACTIVE_WINDOW, as a pager does), waits until it is active and the user's
// modifier keys are up, then types the paste chord with XTEST — Ctrl+Shift+V for terminals, Ctrl+V
// elsewhere. Elsewhere than on X11 — also through Xwayland, which sees no Wayland program's window —
// or without XTEST, paste() says it cannot.
// Opened from Clipmara's own menu, the window meant is the last other one that was active, so that
// one is followed all along.
class X11PasteTarget final : public PasteTarget {
public:
    explicit X11PasteTarget(X11ActiveWindow& activeWindow);
    ~X11PasteTarget() override;
    X11PasteTarget(const X11PasteTarget&) = delete;
    X11PasteTarget& operator=(const X11PasteTarget&) = delete;

    void remember() override;
    bool paste() override;
    // Whether this desktop lets it paste at all: an X11 session, its active window watched.
    bool canPaste() const { return following; }

private:
    void sendWhenActive();
    void noteActive();

    X11ActiveWindow& activeWindow;
    bool following = false;
    ChangeNotifier::Token subscription = 0;
    // The last window of another program that was active.
    std::optional<xcb_window_t> lastOther;
    std::optional<xcb_window_t> remembered;
    xcb_window_t pending = XCB_WINDOW_NONE;
    bool terminal = false;
    int attempts = 0;
    QTimer poll;
};

}  // namespace clipmara
