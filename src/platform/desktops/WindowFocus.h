#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace clipmara {

// A window as the compositor names it.
struct FocusedWindow {
    // The compositor's own name for it, the same for as long as the window lives.
    std::string id;
    // The process it belongs to; 0 when the compositor does not say.
    std::int64_t pid = 0;
    // The app id of a Wayland window, the WM_CLASS class of an X11 one; empty when not told.
    std::string appId;

    bool operator==(const FocusedWindow&) const = default;
};

// Which window has the keyboard focus, as a Wayland compositor tells it.
class WindowFocus {
public:
    virtual ~WindowFocus() = default;

    // The window with the focus now; empty when none has it or the compositor does not answer.
    virtual std::optional<FocusedWindow> focused() = 0;
    // The window the user works in: the focused one, or, while one of the process's own windows
    // (ownPid) has the focus, the one that had it before; empty when not known.
    virtual std::optional<FocusedWindow> userWindow(std::int64_t ownPid) = 0;
    // What tells, for the log: "sway's IPC" …
    virtual std::string name() const = 0;
};

}  // namespace clipmara
