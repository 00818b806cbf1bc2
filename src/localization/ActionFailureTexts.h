#pragma once

#include "base/CuewiseActionCase.h"

#include <string>

namespace clipmara::L10n {

// The line that tells the user what the desktop would not open, for the action.
namespace NotOpened {
std::string text(CuewiseActions::Case action);
}

}  // namespace clipmara::L10n
