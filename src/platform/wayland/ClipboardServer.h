#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct wl_display;

// Keeps a text on the Wayland clipboard after Clipmara is gone: a small process of its own offers it
// through data-control, serves every paste whole, and ends once another program copies.
namespace clipmara::ClipboardServer {

// How long a paste may take nothing before it is given up on.
inline constexpr std::chrono::milliseconds idleTimeout{30000};

// The pastes of one offer being served, and whether the offer has ended.
struct Offer {
    struct Paste {
        int fd;
        std::size_t written = 0;
        std::chrono::steady_clock::time_point idleUntil;
    };
    std::vector<Paste> pastes;
    bool over = false;

    // A reader asked for the text: it is written into `fd` (which this takes) as fast as it reads.
    void paste(int fd);
};

// Serves the pastes of `offer` from `text` on the connection, dispatching its events, until the
// offer is over (or the connection gone) and every paste under way has ended.
void serveUntilOver(wl_display* display, const std::string& text, Offer& offer);

// Offers `text` until another program takes the clipboard or the compositor goes away; pastes still
// running then are finished first. `ready` is called once the offer is the selection. Returns the
// process's exit status: 0, or 1 when there is no compositor with data-control.
int serve(const std::string& text, const std::function<void()>& ready);

}  // namespace clipmara::ClipboardServer
