#pragma once

#include <string>
#include <string_view>

namespace clipmara::L10n {

// Labels of the kinds of recognised content.
namespace Detected {
std::string text(std::string_view key);
}

// Labels of the panel's actions.
namespace Action {
std::string text(std::string_view key);
}

}  // namespace clipmara::L10n
