#pragma once

#include "ports/ActiveWindow.h"
#include "ports/PanelInput.h"
#include "ports/WorkArea.h"

#include <utility>

namespace clipmara {

// A desktop whose active window changes when the test says so.
class MemoryActiveWindow final : public ActiveWindow {
public:
    ChangeNotifier& changes() override { return notifier; }
    void activateAnother() { notifier.notify(); }

private:
    ChangeNotifier notifier;
};

// Keys and clicks the test sends, reported only while armed, as the desktop's would be.
class MemoryPanelInput final : public PanelInput {
public:
    void setHandlers(Handlers given) override { handlers = std::move(given); }
    bool available() const override { return true; }
    void arm() override { isArmed = true; }
    void disarm() override
    {
        isArmed = false;
        returnHeld = false;
    }
    void holdReturn(bool hold) override { returnHeld = hold; }

    bool armed() const { return isArmed; }
    bool holdsReturn() const { return returnHeld; }
    void pressEscape() { tell(handlers.escapePressed); }
    void pressReturn() { tell(returnHeld ? handlers.returnPressed : handlers.otherKeyPressed); }
    void pressOtherKey() { tell(handlers.otherKeyPressed); }
    void click() { tell(handlers.buttonPressed); }

private:
    void tell(const std::function<void()>& handler) const
    {
        if (isArmed && handler)
            handler();
    }

    Handlers handlers;
    bool isArmed = false;
    bool returnHeld = false;
};

// Facts the test chooses; by default none, a compositor, and the flip the test gives.
class MemoryWorkArea final : public WorkArea {
public:
    Facts read() const override { return facts; }
    bool composited() const override { return compositor; }
    DesktopCoordinates coordinates() const override { return flip; }

    Facts facts;
    bool compositor = true;
    DesktopCoordinates flip;
};

}  // namespace clipmara
