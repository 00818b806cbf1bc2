#pragma once

#include "detection/ActionOutcome.h"
#include "detection/CuewiseAction.h"

#include <cstdint>
#include <functional>

namespace clipmara {

class Clipboard;
class DetectedContent;
class Workspace;

// Carries out one action on one recognised content: hands a link to the desktop, opens the
// calendar, or replaces the clipboard with a converted text. An action that does not fit the
// content, or whose conversion fails, does nothing. A text replaces clipboard change `replaces`
// only, the copy the content came from: a newer copy is never overwritten.
namespace ActionExecutor {

// Told once how the action went: at once, or when the desktop has answered for a link.
using Reported = std::function<void(ActionOutcome)>;

void execute(CuewiseAction action, const DetectedContent& content, std::int64_t replaces, Clipboard& clipboard,
    Workspace& workspace, Reported reported = {});

}  // namespace ActionExecutor

}  // namespace clipmara
