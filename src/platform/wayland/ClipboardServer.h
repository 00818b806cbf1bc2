#pragma once

#include <chrono>
#include <functional>
#include <string>

// Keeps a text on the Wayland clipboard after Clipmara is gone: a small process of its own offers it
// through data-control, serves every paste whole, and ends once another program copies.
namespace clipmara::ClipboardServer {

// How long a paste may take nothing before it is given up on.
inline constexpr std::chrono::milliseconds idleTimeout{30000};

// Offers `text` until another program takes the clipboard or the compositor goes away; pastes still
// running then are finished first. `ready` is called once the offer is the selection. Returns the
// process's exit status: 0, or 1 when there is no compositor with data-control.
int serve(const std::string& text, const std::function<void()>& ready);

}  // namespace clipmara::ClipboardServer
