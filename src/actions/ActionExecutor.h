#pragma once

#include "detection/ActionOutcome.h"
#include "detection/CuewiseAction.h"

#include <functional>
#include <string_view>

namespace clipmara {

class DetectedContent;
class Workspace;

// Carries out one action on one recognised content: hands a link to the desktop, an event to the
// calendar, or puts a converted text on the clipboard. An action that does not fit the content, or
// whose conversion fails, does nothing.
namespace ActionExecutor {

// Puts a text on the clipboard in place of the copy the content came from (never over a newer one).
using WriteText = std::function<void(std::string_view text)>;
// Told once how the action went: at once, or when the desktop has answered for a link.
using Reported = std::function<void(ActionOutcome)>;

void execute(CuewiseAction action, const DetectedContent& content, const WriteText& writeText, Workspace& workspace,
    Reported reported = {});

}  // namespace ActionExecutor

}  // namespace clipmara
