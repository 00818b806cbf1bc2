#include "platform/linux/UnixSocketQuestion.h"

#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace clipmara::UnixSocketQuestion {

std::string ask(const std::string& socketPath, std::string_view question, std::chrono::milliseconds bound,
    std::size_t largest, const Complete& complete)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof address.sun_path)
        return {};
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connection < 0)
        return {};
    std::string answer;
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(connection, question.data(), question.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(question.size())) {
        pollfd readable{connection, POLLIN, 0};
        char buffer[4096];
        while (answer.size() < largest && !(complete && complete(answer)) &&
            ::poll(&readable, 1, static_cast<int>(bound.count())) == 1) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(connection);
    return answer;
}

}  // namespace clipmara::UnixSocketQuestion
