#pragma once

class QFrame;

namespace clipmara {

// A one-pixel rule across the full width in the primary text colour at 15 %, as the menu and the
// history window separate their sections.
QFrame* hairLine();

}  // namespace clipmara
