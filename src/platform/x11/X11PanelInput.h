#pragma once

#include "ports/PanelInput.h"

#include <QObject>

#include <cstdint>
#include <vector>

class QSocketNotifier;
struct xcb_connection_t;

namespace clipmara {

// What the panel needs from the X11 keyboard and pointer while it shows, though it never has the
// focus. On a connection of its own (so Qt's event handling is untouched):
// - Escape is taken by a passive grab on the root window, only while armed, and never reaches the
//   focused program;
// - Return (with Keypad Enter) is taken the same way only while `holdReturn(true)`;
// - every other key press and every click are observed as XInput2 raw events, never grabbed: they
//   still reach their program. Only the fact of a press is used; which key it was is not kept.
// Off X11, or without XInput 2.2, it stays inert (`available()` false).
class X11PanelInput final : public QObject, public PanelInput {
    Q_OBJECT
public:
    explicit X11PanelInput(QObject* parent = nullptr);
    ~X11PanelInput() override;
    X11PanelInput(const X11PanelInput&) = delete;
    X11PanelInput& operator=(const X11PanelInput&) = delete;

    void setHandlers(Handlers handlers) override { this->handlers = std::move(handlers); }
    bool available() const override { return connection != nullptr; }
    bool armed() const { return isArmed; }

    void arm() override;
    void disarm() override;
    void holdReturn(bool hold) override;
    bool returnHeld() const { return !returnGrabs.empty(); }

private:
    struct Grab {
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };
    std::vector<Grab> grab(std::uint32_t keysym);
    void ungrab(std::vector<Grab>& grabs);
    void select(bool observe);
    void drain();
    void handle(const void* event);
    static bool holds(const std::vector<Grab>& grabs, std::uint8_t keycode);

    Handlers handlers;
    xcb_connection_t* connection = nullptr;
    QSocketNotifier* notifier = nullptr;
    std::uint32_t root = 0;
    std::uint8_t inputOpcode = 0;
    std::vector<std::uint8_t> modifierKeys;
    std::vector<Grab> escapeGrabs;
    std::vector<Grab> returnGrabs;
    bool isArmed = false;
};

}  // namespace clipmara
