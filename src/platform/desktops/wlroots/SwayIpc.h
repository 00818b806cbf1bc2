#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// One request to sway over its IPC socket ($SWAYSOCK; the i3 protocol: "i3-ipc", the payload's
// length and the message type, native byte order, then the payload), answered within `timeout` or
// not at all: a compositor that hangs never holds the caller up for longer.
namespace SwayIpc {

enum class Message : std::uint32_t { runCommand = 0, getWorkspaces = 1, getOutputs = 3, getTree = 4 };

std::optional<std::string> request(const std::string& socketPath, Message type, std::string_view payload = {},
    std::chrono::milliseconds timeout = std::chrono::milliseconds(100));

}  // namespace SwayIpc

}  // namespace clipmara
