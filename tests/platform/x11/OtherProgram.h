#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <optional>
#include <string>

namespace clipmara {

// Another program on the display: it copies texts to the CLIPBOARD (each from a window of its own,
// as a new owner) and serves them as UTF8_STRING when asked, and it pastes. Its requests are
// answered only from serve(), so copies made back to back are all announced before any is read.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& display);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool connected() const { return connection && !xcb_connection_has_error(connection); }
    // Takes the clipboard with `text`; true once the server has made it the owner.
    bool copy(const std::string& text);
    // Answers the requests that came for what it copied; waits up to `wait` for the first.
    void serve(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // The clipboard's text as a paste reads it; nothing when the owner does not give it in time.
    std::optional<std::string> paste(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    xcb_atom_t atom(const char* name);
    xcb_window_t newWindow();
    void answer(const xcb_selection_request_event_t& request);

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    std::string offered;
    xcb_atom_t clipboard = XCB_ATOM_NONE;
    xcb_atom_t targets = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    xcb_atom_t pasted = XCB_ATOM_NONE;
};

}  // namespace clipmara
