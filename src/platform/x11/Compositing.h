#pragma once

namespace clipmara::Compositing {

// Whether a compositing manager draws the desktop, so that translucent windows blend with what is
// behind them. Without one, the transparent parts of a window show black on X11.
bool isActive();

}  // namespace clipmara::Compositing
