#pragma once

#include "detection/CuewiseAction.h"

#include <cstdint>

namespace clipmara {

class Clipboard;
class DetectedContent;
class Workspace;

// Carries out one action on one recognised content: hands a link to the desktop, opens the
// calendar, or replaces the clipboard with a converted text. An action that does not fit the
// content, or whose conversion fails, does nothing. A text replaces clipboard change `replaces`
// only, the copy the content came from: a newer copy is never overwritten.
namespace ActionExecutor {

void execute(CuewiseAction action, const DetectedContent& content, std::int64_t replaces, Clipboard& clipboard,
    Workspace& workspace);

}  // namespace ActionExecutor

}  // namespace clipmara
