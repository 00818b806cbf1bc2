#pragma once

#include "platform/desktops/WindowFocus.h"

#include <QByteArray>

#include <optional>

// What sway's layout tree (the answer to get_tree) says about the focus.
namespace clipmara::SwayTree {

// The view with the focus; empty when none has it (an empty workspace) or the tree cannot be read.
std::optional<FocusedWindow> focused(const QByteArray& tree);
// The view that had the focus most recently among those not of the process, in sway's focus order
// (each container lists its children most recently focused first); the scratchpad does not count.
std::optional<FocusedWindow> lastFocusedOther(const QByteArray& tree, std::int64_t ownPid);

}  // namespace clipmara::SwayTree
