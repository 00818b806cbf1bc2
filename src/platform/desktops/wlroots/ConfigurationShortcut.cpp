#include "platform/desktops/wlroots/ConfigurationShortcut.h"

#include <QStringList>

namespace clipmara::ConfigurationShortcut {

namespace {

struct Parts {
    QStringList modifiers;
    QString key;
};

Parts partsOf(const QKeySequence& keys, const char* control, const char* alt, const char* shift, const char* super)
{
    if (keys.isEmpty())
        return {};
    const QKeyCombination combination = keys[0];
    Parts parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    if (modifiers & Qt::ControlModifier)
        parts.modifiers << QString::fromLatin1(control);
    if (modifiers & Qt::AltModifier)
        parts.modifiers << QString::fromLatin1(alt);
    if (modifiers & Qt::ShiftModifier)
        parts.modifiers << QString::fromLatin1(shift);
    if (modifiers & Qt::MetaModifier)
        parts.modifiers << QString::fromLatin1(super);
    parts.key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    return parts;
}

}  // namespace

QString sway(const QKeySequence& keys, const QString& program)
{
    const Parts parts = partsOf(keys, "Ctrl", "Alt", "Shift", "Mod4");
    if (parts.key.isEmpty())
        return {};
    // Letters by their keysym names, which are lower case.
    const QString key = parts.key.size() == 1 ? parts.key.toLower() : parts.key;
    return QStringLiteral("bindsym %1 exec %2 --history").arg((parts.modifiers + QStringList{key}).join(QLatin1Char('+')), program);
}

QString hyprland(const QKeySequence& keys, const QString& program)
{
    const Parts parts = partsOf(keys, "CTRL", "ALT", "SHIFT", "SUPER");
    if (parts.key.isEmpty())
        return {};
    return QStringLiteral("bind = %1, %2, exec, %3 --history").arg(parts.modifiers.join(QLatin1Char(' ')), parts.key, program);
}

}  // namespace clipmara::ConfigurationShortcut
