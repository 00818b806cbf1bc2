#pragma once

#include "platform/linux/PasteKeyboard.h"

#include <memory>
#include <string>

struct wl_seat;
struct org_kde_kwin_fake_input;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace clipmara {

class WaylandDisplay;

// Types on a connection of its own to the compositor, through the protocol it offers: KWin's fake
// input (offered only to programs whose desktop entry declares it), else the virtual keyboard of
// wlroots compositors. The virtual keyboard is made at once and kept; it carries a keymap of our
// own, so the chord reads the same whatever layout the user has.
class WaylandKeyboard final : public PasteKeyboard {
public:
    // Null when there is no compositor or it offers neither protocol; `failure` then says why.
    static std::unique_ptr<WaylandKeyboard> connect(std::string& failure);
    ~WaylandKeyboard() override;
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    void prepare(std::function<void(bool ready)> ready) override;
    bool type(PasteKeys::Chord chord) override;
    std::string name() const override;

private:
    explicit WaylandKeyboard(std::unique_ptr<WaylandDisplay> display);
    bool makeVirtualKeyboard();

    std::unique_ptr<WaylandDisplay> display;
    org_kde_kwin_fake_input* fakeInput = nullptr;
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* manager = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;
};

}  // namespace clipmara
