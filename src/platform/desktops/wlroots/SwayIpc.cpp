#include "platform/desktops/wlroots/SwayIpc.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace clipmara::SwayIpc {

namespace {

constexpr std::string_view magic = "i3-ipc";
constexpr std::size_t headerSize = magic.size() + 8;
// Far above any answer sway gives to the requests made here; a larger one is not believed.
constexpr std::uint32_t largestReply = 16u << 20;

class Socket {
public:
    explicit Socket(int fd) : fd(fd) { }
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd;
};

using Clock = std::chrono::steady_clock;

// Waits for the socket until the deadline; false when it passed.
bool ready(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{fd, events, 0};
        const int result = ::poll(&entry, 1, static_cast<int>(left));
        if (result > 0)
            return (entry.revents & (events | POLLHUP)) != 0;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

bool sendAll(int fd, const std::string& bytes, Clock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!ready(fd, POLLOUT, deadline))
            return false;
        const ssize_t written = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (written <= 0)
            return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

bool receiveAll(int fd, char* into, std::size_t size, Clock::time_point deadline)
{
    std::size_t received = 0;
    while (received < size) {
        if (!ready(fd, POLLIN, deadline))
            return false;
        const ssize_t read = ::recv(fd, into + received, size - received, 0);
        if (read < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (read <= 0)
            return false;
        received += static_cast<std::size_t>(read);
    }
    return true;
}

}  // namespace

std::optional<std::string> request(
    const std::string& socketPath, Message type, std::string_view payload, std::chrono::milliseconds timeout)
{
    sockaddr_un address{};
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path))
        return std::nullopt;
    const Socket socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.fd < 0)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    const Clock::time_point deadline = Clock::now() + timeout;
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
        (errno != EINPROGRESS || !ready(socket.fd, POLLOUT, deadline)))
        return std::nullopt;

    std::string message(magic);
    const std::array<std::uint32_t, 2> fields{
        static_cast<std::uint32_t>(payload.size()), static_cast<std::uint32_t>(type)};
    message.append(reinterpret_cast<const char*>(fields.data()), sizeof(fields));
    message.append(payload);
    if (!sendAll(socket.fd, message, deadline))
        return std::nullopt;

    std::array<char, headerSize> header{};
    if (!receiveAll(socket.fd, header.data(), header.size(), deadline) ||
        std::string_view(header.data(), magic.size()) != magic)
        return std::nullopt;
    std::array<std::uint32_t, 2> answer{};
    std::memcpy(answer.data(), header.data() + magic.size(), sizeof(answer));
    if (answer[1] != static_cast<std::uint32_t>(type) || answer[0] > largestReply)
        return std::nullopt;
    std::string reply(answer[0], '\0');
    if (!receiveAll(socket.fd, reply.data(), reply.size(), deadline))
        return std::nullopt;
    return reply;
}

}  // namespace clipmara::SwayIpc
