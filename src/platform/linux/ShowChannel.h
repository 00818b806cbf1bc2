#pragma once

#include <filesystem>

namespace clipmara {

// The way a second start asks the running Clipmara to show itself, with or without a session bus: a
// local stream socket beside the instance lock. A connection is the whole request; the owner
// answers only peers of its own user.
namespace ShowChannel {

// The owner's listening socket (non-blocking, close-on-exec), or -1. Only the lock's holder calls
// this, so a socket file left by an earlier run is replaced.
int listen(const std::filesystem::path& socketFile);

// Accepts every waiting connection; true when one of them came from our own user.
bool acceptRequests(int listening);

// Connects to the owner. False when nobody listens there.
bool ask(const std::filesystem::path& socketFile);

}  // namespace ShowChannel

}  // namespace clipmara
