#pragma once

#include <filesystem>
#include <optional>

namespace clipmara {

// The way a second start asks the running Clipmara to show itself, with or without a session bus: a
// local stream socket beside the instance lock. A connection is the request, with one byte naming
// the window (none: the usual one); the owner answers only peers of its own user.
namespace ShowChannel {

enum class Request : char { show = 's', history = 'h', menu = 'm' };

// A descriptor that is readable whenever there is something for acceptRequests to do (close-on-exec),
// or -1: the listening socket and the peers still to name their window, together. Only the lock's
// holder calls this, so a socket file left by an earlier run is replaced.
int listen(const std::filesystem::path& socketFile);

// Never waits: accepts the connections that wait (a bounded number per call) and reads the peers
// that have written; the last request that came from our own user, if any. A peer that has not
// written yet is kept, without cost, until it does; of those at most `waitingPeers`, the oldest
// giving way (asking for nothing). A peer that closes without naming a window, or names one unknown,
// asks for the usual window.
std::optional<Request> acceptRequests(int channel);

inline constexpr int waitingPeers = 16;

// Connects to the owner and names the window. False when nobody listens there.
bool ask(const std::filesystem::path& socketFile, Request request = Request::show);

}  // namespace ShowChannel

}  // namespace clipmara
