#pragma once

#include <filesystem>
#include <optional>

namespace clipmara {

// The way a second start asks the running Clipmara to show itself, with or without a session bus: a
// local stream socket beside the instance lock. A connection is the request, with one byte naming
// the window (none: the usual one); the owner answers only peers of its own user.
namespace ShowChannel {

enum class Request : char { show = 's', history = 'h', menu = 'm' };

// The owner's listening socket (non-blocking, close-on-exec), or -1. Only the lock's holder calls
// this, so a socket file left by an earlier run is replaced.
int listen(const std::filesystem::path& socketFile);

// Accepts every waiting connection; the last request that came from our own user, if any. A peer
// that names nothing within a tenth of a second, or something unknown, asks for the usual window.
std::optional<Request> acceptRequests(int listening);

// Connects to the owner and names the window. False when nobody listens there.
bool ask(const std::filesystem::path& socketFile, Request request = Request::show);

}  // namespace ShowChannel

}  // namespace clipmara
