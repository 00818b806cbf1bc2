#pragma once

#include <QKeySequence>
#include <QString>

namespace clipmara {

// Compositors that bind keys only in their own configuration (sway and other wlroots compositors,
// Hyprland): the line the user adds there, to run `clipmara --history`.
namespace ConfigurationShortcut {

// "bindsym Ctrl+Alt+v exec clipmara --history"; empty for keys sway cannot name.
QString sway(const QKeySequence& keys, const QString& program);
// "bind = CTRL ALT, V, exec, clipmara --history"; empty likewise.
QString hyprland(const QKeySequence& keys, const QString& program);

}  // namespace ConfigurationShortcut

}  // namespace clipmara
