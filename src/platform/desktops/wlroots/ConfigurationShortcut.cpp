#include "platform/desktops/wlroots/ConfigurationShortcut.h"

#include "platform/desktops/KeyNotation.h"

#include <QStringList>

namespace clipmara::ConfigurationShortcut {

QString sway(const QKeySequence& keys, const QString& program)
{
    const KeyNotation::Parts parts = KeyNotation::of(keys, {"Ctrl", "Alt", "Shift", "Mod4"});
    if (parts.key.isEmpty())
        return {};
    return QStringLiteral("bindsym %1 exec %2 --history")
        .arg((parts.modifiers + QStringList{parts.keysym()}).join(QLatin1Char('+')), program);
}

QString hyprland(const QKeySequence& keys, const QString& program)
{
    const KeyNotation::Parts parts = KeyNotation::of(keys, {"CTRL", "ALT", "SHIFT", "SUPER"});
    if (parts.key.isEmpty())
        return {};
    return QStringLiteral("bind = %1, %2, exec, %3 --history")
        .arg(parts.modifiers.join(QLatin1Char(' ')), parts.key, program);
}

}  // namespace clipmara::ConfigurationShortcut
