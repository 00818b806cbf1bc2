#pragma once

#include "ports/WorkArea.h"

#include <string_view>

namespace clipmara {

// What sway's IPC says about the room its bars leave (waybar, swaybar and every other layer-shell
// bar): each output's rectangle and the rectangle of the workspace it shows, which sway has already
// cut to what the bars leave free. Pure: reads the JSON replies to GET_OUTPUTS and GET_WORKSPACES.
namespace SwayOutputs {

// The bands between each active output's edges and its visible workspace, as dock frames (y down,
// sway's layout coordinates); with a single output, its workspace is also the work area. Replies
// that are not what sway sends give empty facts.
WorkArea::Facts facts(std::string_view outputs, std::string_view workspaces);

}  // namespace SwayOutputs

}  // namespace clipmara
