// Input through KWin's fake-input protocol, as a user's hands would give it: the compositor's own
// pointer and keyboard, not Xwayland's.
//
//   clipmara-kwin-input move X Y       the pointer to X, Y of the layout
//   clipmara-kwin-input keys CODE...   evdev key codes pressed in order, released in reverse
//   clipmara-kwin-input click [X Y]    the left button pressed and released (at X, Y)
//   clipmara-kwin-input hands          one device held while it runs, one command a line on
//                                      standard input ("move X Y", "click"), "ok" once KWin took it
//
// KWin lets a client use the protocol only when started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1.
#include "fake-input-client-protocol.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

org_kde_kwin_fake_input* fakeInput = nullptr;

void announced(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4)
        fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
}

void removed(void*, wl_registry*, uint32_t) { }

const wl_registry_listener listener{announced, removed};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: clipmara-kwin-input move X Y | keys CODE... | click\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, nullptr);
    wl_display_roundtrip(display);
    if (!fakeInput) {
        std::fprintf(stderr, "the compositor offers no fake input (version 4)\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fakeInput, "clipmara tests", "end-to-end tests");
    // KWin drops what a client sends before it has taken the authentication.
    wl_display_roundtrip(display);
    const std::string command = argv[1];
    if (command == "hands") {
        constexpr uint32_t leftButton = 0x110;
        std::printf("ready\n");
        std::fflush(stdout);
        char line[256];
        while (std::fgets(line, sizeof line, stdin)) {
            int x = 0, y = 0;
            if (std::sscanf(line, "move %d %d", &x, &y) == 2)
                org_kde_kwin_fake_input_pointer_motion_absolute(fakeInput, wl_fixed_from_int(x), wl_fixed_from_int(y));
            else if (std::strncmp(line, "click", 5) == 0) {
                org_kde_kwin_fake_input_button(fakeInput, leftButton, 1);
                org_kde_kwin_fake_input_button(fakeInput, leftButton, 0);
            } else
                continue;
            if (wl_display_roundtrip(display) < 0)
                return 1;
            std::printf("ok\n");
            std::fflush(stdout);
        }
        wl_display_disconnect(display);
        return 0;
    }
    if (command == "move" && argc == 4) {
        org_kde_kwin_fake_input_pointer_motion_absolute(
            fakeInput, wl_fixed_from_int(std::atoi(argv[2])), wl_fixed_from_int(std::atoi(argv[3])));
    } else if (command == "keys") {
        std::vector<uint32_t> codes;
        for (int i = 2; i < argc; ++i)
            codes.push_back(static_cast<uint32_t>(std::atoi(argv[i])));
        for (uint32_t code : codes)
            org_kde_kwin_fake_input_keyboard_key(fakeInput, code, 1);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            org_kde_kwin_fake_input_keyboard_key(fakeInput, *code, 0);
    } else if (command == "click") {
        // At X, Y when given, through the same device.
        if (argc == 4) {
            org_kde_kwin_fake_input_pointer_motion_absolute(
                fakeInput, wl_fixed_from_int(std::atoi(argv[2])), wl_fixed_from_int(std::atoi(argv[3])));
            wl_display_roundtrip(display);
        }
        constexpr uint32_t leftButton = 0x110;
        org_kde_kwin_fake_input_button(fakeInput, leftButton, 1);
        wl_display_roundtrip(display);
        org_kde_kwin_fake_input_button(fakeInput, leftButton, 0);
    } else {
        std::fprintf(stderr, "unknown command\n");
        return 2;
    }
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
