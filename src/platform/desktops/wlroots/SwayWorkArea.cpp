#include "platform/desktops/wlroots/SwayWorkArea.h"

#include "platform/desktops/wlroots/SwayIpc.h"
#include "platform/desktops/wlroots/SwayOutputs.h"

namespace clipmara {

WorkArea::Facts SwayWorkArea::read() const
{
    const auto outputs = SwayIpc::request(socketPath, SwayIpc::Message::getOutputs);
    const auto workspaces = outputs ? SwayIpc::request(socketPath, SwayIpc::Message::getWorkspaces) : std::nullopt;
    if (!workspaces)
        return display.read();
    return SwayOutputs::facts(*outputs, *workspaces);
}

}  // namespace clipmara
