#include "platform/linux/ShowChannel.h"

#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <sys/epoll.h>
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
    // A path that fills the field would lose its terminating zero, and an empty one would not name
    // a file.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

namespace {

// How many connections one call accepts: a flood is served over several turns of the event loop.
constexpr int acceptedPerCall = 64;

// The peers of each channel that have not written yet, oldest first; only the interface's thread
// touches it.
struct Channel {
    int listening = -1;
    std::deque<int> waiting;
};

std::map<int, Channel>& channels()
{
    static std::map<int, Channel> all;
    return all;
}

enum class Heard { nothing, request, closed };

// What a peer sent, without waiting for it.
Heard hear(int peer, Request& request)
{
    char named = 0;
    ssize_t count = 0;
    while ((count = ::recv(peer, &named, 1, MSG_DONTWAIT)) < 0 && errno == EINTR) { }
    if (count < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? Heard::nothing : Heard::closed;
    request = Request::show;
    if (count == 0)
        return Heard::closed;
    for (const Request known : {Request::history, Request::menu})
        if (named == static_cast<char>(known))
            request = known;
    return Heard::request;
}

void forget(int channel, Channel& state, int peer)
{
    ::epoll_ctl(channel, EPOLL_CTL_DEL, peer, nullptr);
    ::close(peer);
    std::erase(state.waiting, peer);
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
    const int channel = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event wanted{};
    wanted.events = EPOLLIN;
    wanted.data.fd = listening;
    if (!bound || ::listen(listening, 64) != 0 || channel < 0 ||
        ::epoll_ctl(channel, EPOLL_CTL_ADD, listening, &wanted) != 0) {
        ::close(listening);
        if (channel >= 0)
            ::close(channel);
        return -1;
    }
    channels()[channel] = Channel{listening, {}};
    return channel;
}

std::optional<Request> acceptRequests(int channel)
{
    const auto found = channels().find(channel);
    if (found == channels().end())
        return std::nullopt;
    Channel& state = found->second;
    std::optional<Request> asked;
    epoll_event ready[waitingPeers + 1];
    const int count = ::epoll_wait(channel, ready, waitingPeers + 1, 0);
    for (int i = 0; i < count; ++i) {
        const int peer = ready[i].data.fd;
        if (peer == state.listening)
            continue;
        Request request = Request::show;
        if (hear(peer, request) == Heard::nothing)
            continue;
        forget(channel, state, peer);
        asked = request;
    }
    for (int accepted = 0; accepted < acceptedPerCall; ++accepted) {
        const int peer = ::accept4(state.listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer < 0)
            break;
        ucred credentials{};
        socklen_t size = sizeof credentials;
        if (::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || credentials.uid != ::geteuid()) {
            ::close(peer);
            continue;
        }
        Request request = Request::show;
        if (hear(peer, request) != Heard::nothing) {
            ::close(peer);
            asked = request;
            continue;
        }
        // Not written yet: heard from once it does, at no cost meanwhile.
        epoll_event wanted{};
        wanted.events = EPOLLIN | EPOLLRDHUP;
        wanted.data.fd = peer;
        if (::epoll_ctl(channel, EPOLL_CTL_ADD, peer, &wanted) != 0) {
            ::close(peer);
            continue;
        }
        state.waiting.push_back(peer);
        if (state.waiting.size() > static_cast<std::size_t>(waitingPeers))
            forget(channel, state, state.waiting.front());
    }
    return asked;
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
