#include "platform/desktops/wlroots/SwayWindows.h"

#include "platform/desktops/wlroots/SwayIpc.h"

#include <nlohmann/json.hpp>

namespace clipmara {

namespace {

constexpr int retryMilliseconds = 20;
constexpr int attempts = 50;

}  // namespace

SwayWindows::SwayWindows(std::string socketPath, QObject* parent) : QObject(parent), socketPath(std::move(socketPath))
{
    retry.setInterval(retryMilliseconds);
    connect(&retry, &QTimer::timeout, this, &SwayWindows::attempt);
}

std::string SwayWindows::moveCommand(std::uint32_t window, QPoint at)
{
    return "[id=" + std::to_string(window) + "] move absolute position " + std::to_string(at.x()) + " " +
        std::to_string(at.y());
}

bool SwayWindows::succeeded(std::string_view reply)
{
    const nlohmann::json results = nlohmann::json::parse(reply, nullptr, false);
    if (!results.is_array() || results.empty())
        return false;
    for (const nlohmann::json& result : results) {
        const auto success = result.is_object() ? result.find("success") : result.end();
        if (!result.is_object() || success == result.end() || !success->is_boolean() || !success->get<bool>())
            return false;
    }
    return true;
}

void SwayWindows::place(std::uint32_t window, QPoint at)
{
    pending = window;
    target = at;
    attemptsLeft = attempts;
    attempt();
}

void SwayWindows::attempt()
{
    const auto reply = SwayIpc::request(socketPath, SwayIpc::Message::runCommand, moveCommand(pending, target));
    // Not found yet (sway maps the window a moment after Qt showed it), or sway did not answer.
    if ((reply && succeeded(*reply)) || --attemptsLeft <= 0)
        retry.stop();
    else if (!retry.isActive())
        retry.start();
}

}  // namespace clipmara
