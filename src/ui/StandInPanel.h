#pragma once

#include "app/ActionPanel.h"

namespace clipmara {

// Says on standard error what the action panel would show. Used where no panel window can appear.
class StandInPanel final : public ActionPanel {
public:
    void show(const DetectedContent& content, ScreenPoint at) override;
    void dismiss() override {}
    void setOnActionExecuted(ActionHandler handler) override { onActionExecuted = std::move(handler); }

private:
    ActionHandler onActionExecuted;
};

}  // namespace clipmara
