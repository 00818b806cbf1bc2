#pragma once

namespace clipmara::XDisplay {

// Whether the X display ($DISPLAY) accepts a connection; Qt aborts when it cannot reach it.
bool reachable();

}  // namespace clipmara::XDisplay
