#pragma once

namespace clipmara {

// The window the user worked in before the history window opened, to paste a chosen entry into.
class PasteTarget {
public:
    virtual ~PasteTarget() = default;

    // Whether this session has a way to paste at all (so the window can say beforehand what
    // its paste keys will do); paste() may still refuse for want of a window to paste into.
    virtual bool canPaste() const = 0;
    // Notes the window that is active now; called just before the history window takes the focus.
    virtual void remember() = 0;
    // Pastes the clipboard into the noted window once the caller's window is gone and that window
    // has the focus again. False, with nothing done, where that cannot happen (no such window, no
    // way to send keys). True means the paste is under way: keys go only to the noted window, and
    // none at all when it does not get the focus back in time.
    virtual bool paste() = 0;
};

}  // namespace clipmara
