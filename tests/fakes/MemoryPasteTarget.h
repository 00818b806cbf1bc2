#pragma once

#include "ports/PasteTarget.h"

namespace clipmara {

// Notes what it was asked; the session offers pasting, and pasting works, or not as the test says.
class MemoryPasteTarget final : public PasteTarget {
public:
    bool offered = true;
    bool works = true;
    int remembered = 0;
    int pasted = 0;

    bool canPaste() const override { return offered; }
    void remember() override { ++remembered; }
    bool paste() override
    {
        pasted += works ? 1 : 0;
        return works;
    }
};

}  // namespace clipmara
