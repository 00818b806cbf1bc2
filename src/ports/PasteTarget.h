#pragma once

namespace clipmara {

// The window the user worked in before the history window opened, to paste a chosen entry into.
class PasteTarget {
public:
    virtual ~PasteTarget() = default;

    // Notes the window that is active now; called just before the history window takes the focus.
    virtual void remember() = 0;
    // Brings the noted window back and pastes the clipboard into it. False, with nothing done, where
    // that cannot happen (no such window, not on X11, no way to send keys).
    virtual bool paste() = 0;
};

}  // namespace clipmara
