/*
 * Plays the panel, the pointer and the login item for tests of the application layer, with no
 * window or desktop needed. Tests set the public fields to script the answers and read them back
 * to see the calls.
 */
#pragma once

#include "app/ActionPanel.h"
#include "ports/LoginItem.h"
#include "ports/Pointer.h"

#include <string>
#include <utility>
#include <vector>

namespace clipmara::testing {

// Records what the view model asks of the panel; `click` plays a user's click on an action.
class RecordingPanel final : public ActionPanel {
public:
    struct Shown {
        DetectedContent content;
        PanelSpot at;
        std::int64_t change;
    };

    void show(const DetectedContent& content, PanelSpot at, std::int64_t change) override
    {
        shown.push_back({content, at, change});
    }
    void dismiss() override { ++dismissals; }
    void setOnActionExecuted(ActionHandler handler) override { onActionExecuted = std::move(handler); }

    void click(CuewiseAction action, ActionOutcome outcome = ActionOutcome::done)
    {
        // Without a handler a click does nothing.
        if (onActionExecuted)
            onActionExecuted(action, outcome);
    }

    std::vector<Shown> shown;
    int dismissals = 0;
    ActionHandler onActionExecuted;
};

class FixedPointer final : public Pointer {
public:
    // Set it to std::nullopt to play a desktop that does not tell where the pointer is.
    std::optional<ScreenPoint> at = ScreenPoint{640, 400};
    std::optional<ScreenPoint> location() const override { return at; }
};

// A login item whose answers the test sets; it counts what was asked of it.
class ScriptedLoginItem final : public LoginItem {
public:
    bool installed = true;
    bool enabled = false;
    // Empty means success; a set error is returned and leaves `enabled` as it was, though the
    // attempt is still counted.
    Error registerError;
    Error unregisterError;
    int registrations = 0;
    int unregistrations = 0;

    bool isInstalled() const override { return installed; }
    bool isEnabled() const override { return enabled; }
    Error registerItem() override
    {
        ++registrations;
        if (!registerError)
            enabled = true;
        return registerError;
    }
    void unregisterItem(std::function<void(Error)> completion) override
    {
        ++unregistrations;
        if (!unregisterError)
            enabled = false;
        // Called before this method returns, with `enabled` already up to date.
        completion(unregisterError);
    }
};

}  // namespace clipmara::testing
