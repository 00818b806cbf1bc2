#include "platform/linux/ShowChannel.h"

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace clipmara::ShowChannel {

namespace {

bool addressOf(const std::filesystem::path& socketFile, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::string path = socketFile.string();
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

int listen(const std::filesystem::path& socketFile)
{
    sockaddr_un address;
    if (!addressOf(socketFile, address))
        return -1;
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening < 0)
        return -1;
    ::unlink(socketFile.c_str());
    // Created closed to everybody else; the folder is private anyway.
    const mode_t previous = ::umask(0177);
    const bool bound = ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(listening, 8) != 0) {
        ::close(listening);
        return -1;
    }
    return listening;
}

namespace {

// The byte a peer sent, waiting briefly: it writes right after connecting, but we may wake between the two.
Request requestFrom(int peer)
{
    pollfd readable{peer, POLLIN, 0};
    char named = 0;
    if (::poll(&readable, 1, 100) == 1 && ::recv(peer, &named, 1, 0) == 1) {
        for (const Request known : {Request::history, Request::menu})
            if (named == static_cast<char>(known))
                return known;
    }
    return Request::show;
}

}  // namespace

std::optional<Request> acceptRequests(int listening)
{
    std::optional<Request> asked;
    for (;;) {
        const int peer = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0)
            return asked;
        ucred credentials{};
        socklen_t size = sizeof credentials;
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::geteuid())
            asked = requestFrom(peer);
        ::close(peer);
    }
}

bool ask(const std::filesystem::path& socketFile, Request request)
{
    sockaddr_un address;
    if (!addressOf(socketFile, address))
        return false;
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return false;
    const char named = static_cast<char>(request);
    const bool connected = ::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(connection, &named, 1, MSG_NOSIGNAL) == 1;
    ::close(connection);
    return connected;
}

}  // namespace clipmara::ShowChannel
