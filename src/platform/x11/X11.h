#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// Small helpers over Qt's own X11 connection (xcb), for what Qt does not offer.
namespace clipmara::X11 {

// Qt's connection, or null when Clipmara does not run on X11.
xcb_connection_t* connection();
// The root window of the first screen.
xcb_window_t root(xcb_connection_t* connection);
// The atom of the name, or XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t* connection, std::string_view name, bool onlyIfExists = false);

struct FreeReply {
    void operator()(void* reply) const;
};
template <typename Reply> using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The first keycode that produces the keysym (unshifted or shifted), if any.
std::optional<std::uint8_t> keycodeOf(xcb_connection_t* connection, std::uint32_t keysym);

// A 32-bit property of the window as a list (CARDINAL, WINDOW, ATOM …); empty when absent.

std::vector<std::uint32_t> cardinals(
    xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type);

// The window the window manager names active (_NET_ACTIVE_WINDOW), or XCB_WINDOW_NONE.
xcb_window_t activeWindow(xcb_connection_t* connection);

// Adds property changes of the root window to what this client hears from it, keeping the mask Qt set.
void watchRootProperties(xcb_connection_t* connection);

}  // namespace clipmara::X11
