#pragma once

#include "detection/CuewiseAction.h"

namespace clipmara {

class Clipboard;
class DetectedContent;
class Workspace;

// Carries out one action on one recognised content: hands a link to the desktop, opens the
// calendar, or replaces the clipboard with a converted text. An action that does not fit the
// content, or whose conversion fails, does nothing.
namespace ActionExecutor {

void execute(CuewiseAction action, const DetectedContent& content, Clipboard& clipboard, Workspace& workspace);

}  // namespace ActionExecutor

}  // namespace clipmara
