#pragma once

#include "platform/desktops/WindowFocus.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace clipmara {

// The focus as sway tells it over its IPC socket ($SWAYSOCK): each question asks for the layout
// tree (get_tree) and waits a bounded time for the answer.
class SwayFocus final : public WindowFocus {
public:
    // Null when the socket does not answer.
    static std::unique_ptr<SwayFocus> connect(const QString& socketPath);

    std::optional<FocusedWindow> focused() override;
    std::optional<FocusedWindow> userWindow(std::int64_t ownPid) override;
    std::string name() const override { return "sway's IPC"; }

    // One message in sway's framing: "i3-ipc", the payload's length and the type, then the payload.
    static QByteArray message(std::uint32_t type, const QByteArray& payload);
    // The payload of a whole answer at the start of `received`; empty while it is not all there.
    static std::optional<QByteArray> answer(const QByteArray& received, std::uint32_t type);

private:
    explicit SwayFocus(QString socketPath) : socketPath(std::move(socketPath)) { }
    std::optional<QByteArray> tree() const;

    QString socketPath;
};

}  // namespace clipmara
