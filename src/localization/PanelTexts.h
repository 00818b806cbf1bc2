#pragma once

#include <string>

namespace clipmara::L10n {

// Where Clipmara cannot see the keys and clicks meant for other programs (Wayland): what closes the
// panel there. A paragraph for Help and the README's words; a short line for the panel's tooltip.
std::string panelClosingOnWayland();
std::string panelClosingTip();

}  // namespace clipmara::L10n
