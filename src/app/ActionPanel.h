#pragma once

#include "detection/ActionOutcome.h"
#include "detection/CuewiseAction.h"
#include "detection/DetectedContent.h"
#include "app/PanelPlacement.h"

#include <cstdint>
#include <functional>

namespace clipmara {

// The action panel beside the pointer (or at its fixed place), as the view model sees it.
class ActionPanel {
public:
    using ActionHandler = std::function<void(CuewiseAction, ActionOutcome)>;

    virtual ~ActionPanel() = default;

    // Replaces any panel already shown; `at` says where (a pointer in global coordinates, y up). `change`
    // is the clipboard change the content came from: an action's write replaces that change only.
    virtual void show(const DetectedContent& content, PanelSpot at, std::int64_t change) = 0;
    // Takes the current panel away, if any; safe at any time.
    virtual void dismiss() = 0;
    // Called once an action of the panel has run, with how it went; stays until replaced.
    virtual void setOnActionExecuted(ActionHandler handler) = 0;
};

}  // namespace clipmara
