#pragma once

#include "ports/Clipboard.h"

#include <memory>
#include <optional>

namespace clipmara::SessionClipboard {

// Wayland compositors that offer data-control let a clipboard tool see every copy; through Xwayland
// an X11 client sees native copies only while one of its windows has focus. Chosen once, said once.
// Null (with the reason logged) when neither clipboard can be reached.
std::unique_ptr<Clipboard> connect();

// When the arguments start the detached process that keeps a text pasteable after Clipmara quit:
// serves it and gives the exit status. Nothing for every other start.
std::optional<int> serveDetached(int argc, char** argv);

}  // namespace clipmara::SessionClipboard
