#pragma once

#include <string>
#include <string_view>

namespace clipmara::L10n {

// The line that tells the user what the desktop would not open, by the key of the action.
namespace NotOpened {
std::string text(std::string_view actionKey);
}

}  // namespace clipmara::L10n
