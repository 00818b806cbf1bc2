#include "platform/desktops/wlroots/SwayFocus.h"

#include "platform/desktops/wlroots/SwayTree.h"
#include "platform/linux/UnixSocketQuestion.h"

#include <cstring>

namespace clipmara {

namespace {

constexpr std::uint32_t getTree = 4;
constexpr std::chrono::milliseconds answerBound{300};  // sway answers in one or two
constexpr std::string_view magic = "i3-ipc";
constexpr qsizetype headerSize = 14;
// A tree of thousands of windows stays far below this; more is not sway talking.
constexpr std::uint32_t largestAnswer = 64u << 20;

}  // namespace

QByteArray SwayFocus::message(std::uint32_t type, const QByteArray& payload)
{
    QByteArray framed(magic.data(), static_cast<qsizetype>(magic.size()));
    const std::uint32_t length = static_cast<std::uint32_t>(payload.size());
    // The protocol's integers are in the host's byte order.
    framed.append(reinterpret_cast<const char*>(&length), sizeof length);
    framed.append(reinterpret_cast<const char*>(&type), sizeof type);
    return framed + payload;
}

std::optional<QByteArray> SwayFocus::answer(const QByteArray& received, std::uint32_t type)
{
    if (received.size() < headerSize || !received.startsWith(QByteArray::fromRawData(magic.data(), magic.size())))
        return std::nullopt;
    std::uint32_t length = 0;
    std::uint32_t answered = 0;
    std::memcpy(&length, received.constData() + magic.size(), sizeof length);
    std::memcpy(&answered, received.constData() + magic.size() + sizeof length, sizeof answered);
    if (answered != type || length > largestAnswer || received.size() < headerSize + qsizetype(length))
        return std::nullopt;
    return received.mid(headerSize, length);
}

std::unique_ptr<SwayFocus> SwayFocus::connect(const QString& socketPath)
{
    if (socketPath.isEmpty())
        return nullptr;
    std::unique_ptr<SwayFocus> focus(new SwayFocus(socketPath));
    if (!focus->tree())
        return nullptr;
    return focus;
}

std::optional<QByteArray> SwayFocus::tree() const
{
    // A connection per question: nothing stays open for sway to push to, and a restarted sway is found again.
    const QByteArray question = message(getTree, {});
    const std::string received = UnixSocketQuestion::ask(socketPath.toStdString(),
        std::string_view(question.constData(), static_cast<std::size_t>(question.size())), answerBound,
        headerSize + largestAnswer, [](std::string_view soFar) {
            return answer(QByteArray::fromRawData(soFar.data(), static_cast<qsizetype>(soFar.size())), getTree)
                .has_value();
        });
    return answer(QByteArray::fromStdString(received), getTree);
}

std::optional<FocusedWindow> SwayFocus::focused()
{
    const auto answered = tree();
    return answered ? SwayTree::focused(*answered) : std::nullopt;
}

std::optional<FocusedWindow> SwayFocus::userWindow(std::int64_t ownPid)
{
    const auto answered = tree();
    if (!answered)
        return std::nullopt;
    // With nothing focused (an empty workspace) there is nothing to paste into.
    auto now = SwayTree::focused(*answered);
    if (!now || now->pid != ownPid)
        return now;
    return SwayTree::lastFocusedOther(*answered, ownPid);
}

}  // namespace clipmara
