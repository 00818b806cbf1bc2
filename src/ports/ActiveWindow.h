#pragma once

#include "base/ChangeNotifier.h"

namespace clipmara {

// Which window the user works in, as far as the desktop tells: `changes` is told each time another
// window becomes the active one, whatever program it belongs to.
class ActiveWindow {
public:
    virtual ~ActiveWindow() = default;

    virtual ChangeNotifier& changes() = 0;
};

}  // namespace clipmara
