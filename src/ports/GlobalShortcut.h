#pragma once

#include <functional>
#include <string>

namespace clipmara {

// A desktop-wide key combination, bound the way the desktop wants. The desktop may answer later
// (a portal), so what it says can change after start.
class GlobalShortcut {
public:
    struct State {
        // The combination as the desktop writes it ("Ctrl+Alt+V"); empty when turned off.
        std::string keys;
        // Whether pressing the combination reaches Clipmara whatever window has the focus.
        bool available = false;
        // Where it does not: what the user can do (a line for the compositor's configuration); else empty.
        std::string advice;
        // Whether Clipmara can tell: a compositor that binds keys only in its own configuration
        // (sway) does not say whether the user added the line, so `available` means nothing there.
        bool known = true;
    };

    virtual ~GlobalShortcut() = default;

    virtual State state() const = 0;
    // `activated` on each press; `changed` when the state changed.
    virtual void setHandlers(std::function<void()> activated, std::function<void()> changed) = 0;
};

}  // namespace clipmara
