#include "platform/desktops/wlroots/HyprlandPointer.h"

#include "platform/qt/QtPointer.h"

#include <charconv>
#include <cstring>
#include <string>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace clipmara {

namespace {

constexpr int answerBound = 250;  // ms

std::optional<double> number(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.remove_suffix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::filesystem::path> HyprlandPointer::socketFor(
    std::string_view signature, const std::filesystem::path& runtimeFolder)
{
    // The signature names a folder: nothing that could lead elsewhere.
    if (signature.empty() || signature.find('/') != std::string_view::npos || signature == "." || signature == "..")
        return std::nullopt;
    for (const std::filesystem::path& base : {runtimeFolder / "hypr", std::filesystem::path("/tmp/hypr")}) {
        if (base.parent_path().empty())
            continue;
        const std::filesystem::path candidate = base / std::string(signature) / ".socket.sock";
        std::error_code error;
        if (std::filesystem::is_socket(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::optional<ScreenPoint> HyprlandPointer::parse(std::string_view answer)
{
    const std::size_t comma = answer.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> x = number(answer.substr(0, comma));
    const std::optional<double> y = number(answer.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return ScreenPoint{*x, *y};
}

std::optional<ScreenPoint> HyprlandPointer::location() const
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socket.string();
    if (path.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connection < 0)
        return std::nullopt;
    std::string answer;
    constexpr std::string_view question = "cursorpos";
    if (::connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(connection, question.data(), question.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(question.size())) {
        pollfd readable{connection, POLLIN, 0};
        char buffer[128];
        // A short answer; more than a line is not one.
        while (answer.size() < 256 && ::poll(&readable, 1, answerBound) == 1) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            answer.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(connection);
    const std::optional<ScreenPoint> point = parse(answer);
    if (!point)
        return std::nullopt;
    return QtPointer::desktop().flip(*point);
}

}  // namespace clipmara
