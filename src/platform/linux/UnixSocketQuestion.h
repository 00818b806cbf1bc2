#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// One question to a local service over a Unix socket of its own (a compositor's IPC): connect, send,
// read until the answer is whole or the service stops sending, each wait bounded.
namespace clipmara::UnixSocketQuestion {

// Whether what has arrived so far is a whole answer.
using Complete = std::function<bool(std::string_view received)>;

// What came back, read no further once `largest` bytes have come; empty when the socket cannot be reached.
std::string ask(const std::string& socketPath, std::string_view question, std::chrono::milliseconds bound,
    std::size_t largest, const Complete& complete = {});

}  // namespace clipmara::UnixSocketQuestion
