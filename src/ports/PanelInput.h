#pragma once

#include <functional>

namespace clipmara {

// The keys and clicks the action panel needs while it shows, though it never has the keyboard focus.
// Armed, Escape is taken from the desktop (it never reaches the focused program); every other key
// press and every click are only observed, and still reach their program. Return is taken only
// while held. Where the desktop offers no such means, `available` is false and nothing is reported.
class PanelInput {
public:
    struct Handlers {
        std::function<void()> escapePressed;
        std::function<void()> returnPressed;
        // A key press other than a taken one (modifiers alone do not count).
        std::function<void()> otherKeyPressed;
        // A press of a pointer button (the wheel does not count), wherever the pointer is.
        std::function<void()> buttonPressed;
    };

    virtual ~PanelInput() = default;

    virtual void setHandlers(Handlers handlers) = 0;
    virtual bool available() const = 0;
    // Takes Escape and starts observing; `disarm` gives everything back (also Return).
    virtual void arm() = 0;
    virtual void disarm() = 0;
    virtual void holdReturn(bool hold) = 0;
};

}  // namespace clipmara
