#include "platform/desktops/wlroots/HyprlandPointer.h"

#include "platform/linux/UnixSocketQuestion.h"

#include "platform/qt/QtPointer.h"

#include <charconv>
#include <string>

namespace clipmara {

namespace {

// Applies to each wait for more data, not to the exchange as a whole.
constexpr int answerBound = 250;  // ms

// Accepts the text only if all of it is one number: " 40\n" gives 40, "40px" gives nothing.
// Leading spaces are cut first because from_chars does not skip them.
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
    // "812, 40\n" splits into "812" and " 40\n", giving 812 and 40. With a second comma the right
    // part is no longer a plain number, so the answer is refused.
    const std::optional<double> x = number(answer.substr(0, comma));
    const std::optional<double> y = number(answer.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return ScreenPoint{*x, *y};
}

std::optional<ScreenPoint> HyprlandPointer::location() const
{
    // A short answer; more than a line is not one.
    const std::string answer =
        UnixSocketQuestion::ask(socket.string(), "cursorpos", std::chrono::milliseconds(answerBound), 256);
    const std::optional<ScreenPoint> point = parse(answer);
    if (!point)
        return std::nullopt;
    return QtPointer::desktop().flip(*point);
}

}  // namespace clipmara
