#pragma once

#include "ports/Clipboard.h"

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace clipmara {

class XcbConnection;

// Which program owns a window, as the X server and the program tell it: the WM_CLASS names and the
// executable. A program often owns the clipboard through an unmapped helper window that carries
// neither: then its client leader (WM_CLIENT_LEADER), the nearest ancestor that has them, or
// another window of the same client speaks for it. The process is the one the X server knows for the window's client (X-Resource), else
// the window's _NET_WM_PID when WM_CLIENT_MACHINE names this machine. Only the X server is asked,
// which answers at once; the owner program itself is never waited for.
class OwnerIdentity {
public:
    explicit OwnerIdentity(XcbConnection& connection);

    // Nothing when the window tells nothing at all (it is gone, or no name could be found).
    std::optional<ClipboardSource> of(xcb_window_t window);

    // WM_CLASS as stored: the instance and the class, each ended by a NUL (a missing last NUL or a
    // missing class is tolerated).
    static ClipboardSource fromWmClass(std::string_view bytes);
    // The file name of /proc/<pid>/exe's target: no folder, no " (deleted)" of a replaced file.
    static std::string executableName(std::string_view linkTarget);
    // The executable of a local process: its file name, or the kernel's name for it (at most 15
    // bytes) where the process hides its executable; empty when it is gone.
    static std::string executableOf(pid_t pid);

private:
    struct Found {
        std::optional<ClipboardSource> names;  // WM_CLASS
        std::optional<pid_t> pid;
    };
    // WM_CLASS, and _NET_WM_PID where WM_CLIENT_MACHINE allows it, of one window.
    Found properties(xcb_window_t window);
    std::optional<pid_t> clientPid(xcb_window_t window);
    xcb_window_t leaderOf(xcb_window_t window);
    xcb_window_t parentOf(xcb_window_t window);
    // The WM_CLASS of another window of the owner's client: the selection windows of Qt and
    // Chromium carry none, nor a leader, but the program's own windows do.
    std::optional<ClipboardSource> namesOfClient(xcb_window_t owner, std::uint32_t idMask);

    XcbConnection& connection;
    xcb_atom_t wmClientLeader = XCB_ATOM_NONE;
    xcb_atom_t netWmPid = XCB_ATOM_NONE;
    bool resources = false;  // the server offers X-Resource 1.2 (client process ids)
    std::string hostName;
};

}  // namespace clipmara
