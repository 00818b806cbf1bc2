#include "platform/wayland/WaylandKeyboard.h"

#include "platform/linux/PasteKeystrokes.h"
#include "platform/wayland/WaylandDisplay.h"

#include "fake-input-client-protocol.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <ctime>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace clipmara {

namespace {

constexpr std::chrono::milliseconds answerBound{1000};
constexpr std::uint32_t fakeInputKeys = 4;  // keyboard_key came with version 4
constexpr std::uint32_t keymapFormatXkbV1 = 1;  // wl_keyboard.keymap_format.xkb_v1

std::uint32_t milliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The keymap in a sealed memory file, as the protocol hands it over; -1 when none can be made.
int keymapFile(std::size_t& size)
{
    const std::string text = PasteKeystrokes::keymap();
    size = text.size() + 1;  // the compositor reads a NUL-terminated string
    const int fd = memfd_create("clipmara-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd < 0)
        return -1;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, text.c_str() + written, size - written);
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        written += static_cast<std::size_t>(n);
    }
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    return fd;
}

}  // namespace

std::unique_ptr<WaylandKeyboard> WaylandKeyboard::connect(std::string& failure)
{
    std::unique_ptr<WaylandDisplay> display = WaylandDisplay::connect(WaylandDisplay::connectTimeout, failure);
    if (!display)
        return nullptr;
    std::unique_ptr<WaylandKeyboard> keys(new WaylandKeyboard(std::move(display)));
    WaylandDisplay& connection = *keys->display;
    const WaylandDisplay::Global* fake = connection.find(org_kde_kwin_fake_input_interface.name);
    const WaylandDisplay::Global* virtualKeyboards = connection.find(zwp_virtual_keyboard_manager_v1_interface.name);
    const WaylandDisplay::Global* seat = connection.find(wl_seat_interface.name);
    if (fake && fake->version >= fakeInputKeys) {
        keys->fakeInput = reinterpret_cast<org_kde_kwin_fake_input*>(
            connection.bind(*fake, &org_kde_kwin_fake_input_interface, fakeInputKeys));
        org_kde_kwin_fake_input_authenticate(
            keys->fakeInput, "Clipmara", "pastes the entry chosen in the clipboard history");
    } else if (virtualKeyboards && seat) {
        keys->manager = reinterpret_cast<zwp_virtual_keyboard_manager_v1*>(
            connection.bind(*virtualKeyboards, &zwp_virtual_keyboard_manager_v1_interface, 1));
        keys->seat = reinterpret_cast<wl_seat*>(connection.bind(*seat, &wl_seat_interface, 1));
        // Made now rather than at the first paste: a seat that had no keyboard gains one, and the
        // programs must have taken it up before keys come from it.
        if (!keys->makeVirtualKeyboard()) {
            failure = "the virtual keyboard's keymap could not be made";
            return nullptr;
        }
    } else {
        failure = "the compositor offers neither KWin's fake input nor the virtual keyboard protocol";
        return nullptr;
    }
    connection.run([] {});
    return keys;
}

WaylandKeyboard::WaylandKeyboard(std::unique_ptr<WaylandDisplay> display) : display(std::move(display)) { }

WaylandKeyboard::~WaylandKeyboard()
{
    if (keyboard)
        zwp_virtual_keyboard_v1_destroy(keyboard);
    if (manager)
        zwp_virtual_keyboard_manager_v1_destroy(manager);
    if (seat)
        wl_seat_destroy(seat);
    if (fakeInput)
        org_kde_kwin_fake_input_destroy(fakeInput);
    display->flush();
}

std::string WaylandKeyboard::name() const
{
    return fakeInput ? "KWin's fake input" : "the virtual keyboard protocol";
}

void WaylandKeyboard::prepare(std::function<void(bool ready)> ready)
{
    ready(!display->isLost());
}

bool WaylandKeyboard::makeVirtualKeyboard()
{
    if (keyboard)
        return true;
    std::size_t size = 0;
    const int fd = keymapFile(size);
    if (fd < 0)
        return false;
    keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    zwp_virtual_keyboard_v1_keymap(keyboard, keymapFormatXkbV1, fd, static_cast<std::uint32_t>(size));
    ::close(fd);
    return true;
}

bool WaylandKeyboard::type(PasteKeys::Chord chord)
{
    if (display->isLost())
        return false;
    for (const PasteKeystrokes::Stroke& stroke : PasteKeystrokes::forChord(chord, milliseconds())) {
        const std::uint32_t state = stroke.pressed ? 1 : 0;
        if (fakeInput) {
            // KWin applies the keys to its own keyboard state, modifiers included.
            org_kde_kwin_fake_input_keyboard_key(fakeInput, stroke.key.evdev, state);
            continue;
        }
        zwp_virtual_keyboard_v1_key(keyboard, stroke.time, stroke.key.evdev, state);
        // The compositor takes the modifier state from us, not from the keys.
        zwp_virtual_keyboard_v1_modifiers(keyboard, stroke.modifiers, 0, 0, 0);
    }
    // Sent and handled before we say it is done; a compositor that refused us has closed the connection by then.
    return display->roundTrip(answerBound) && !display->isLost();
}

}  // namespace clipmara
