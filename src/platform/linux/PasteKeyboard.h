#pragma once

#include "platform/linux/PasteKeys.h"

#include <functional>
#include <string>

namespace clipmara {

// A way the desktop offers to type the paste chord into the focused window.
class PasteKeyboard {
public:
    virtual ~PasteKeyboard() = default;

    // False once the desktop has said it will not take keys this way.
    virtual bool usable() const { return true; }
    // Gets ready to type; `ready` is called once, at once or later from the event loop, with false
    // when typing cannot happen (the user declined, the service went away). A keyboard that may ask
    // the user (the portal's consent) does so here, before the focus is checked.
    virtual void prepare(std::function<void(bool ready)> ready) = 0;
    // Types the chord into whatever has the focus now; false when it could not be sent.
    virtual bool type(PasteKeys::Chord chord) = 0;
    // Lets go of what prepare() took, once the keys are typed or given up.
    virtual void release() { }
    // The means, for the log: "the virtual keyboard protocol" …
    virtual std::string name() const = 0;
};

}  // namespace clipmara
