#pragma once

#include "platform/desktops/WindowFocus.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace clipmara {

class KWinScript;

// The focus as KWin tells it to a script: the active window, and the topmost normal window of
// another process on the current desktop for when one of ours is active.
class KWinFocus final : public WindowFocus {
public:
    // Null when KWin's scripting interface is not on the session bus.
    static std::unique_ptr<KWinFocus> connect(const QString& scriptFolder, std::int64_t ownPid);
    ~KWinFocus() override;

    std::optional<FocusedWindow> focused() override;
    std::optional<FocusedWindow> userWindow(std::int64_t ownPid) override;
    std::string name() const override { return "KWin's scripting"; }

    // A window as the script describes it, in JSON: {"id", "pid", "appId"}; empty for anything else.
    static std::optional<FocusedWindow> described(const QString& json);

private:
    explicit KWinFocus(std::unique_ptr<KWinScript> script);

    std::unique_ptr<KWinScript> script;
};

}  // namespace clipmara
