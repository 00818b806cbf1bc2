/*
 * Splits a key combination into modifier names chosen by the caller and a key name.
 */
#include "platform/desktops/KeyNotation.h"

namespace clipmara::KeyNotation {

Parts of(const QKeySequence& keys, const ModifierNames& names)
{
    if (keys.isEmpty())
        return {};
    // Further combinations of a longer sequence are ignored.
    const QKeyCombination combination = keys[0];
    const struct {
        Qt::KeyboardModifier modifier;
        const char* name;
    } table[] = {
        {Qt::ControlModifier, names.control},
        {Qt::AltModifier, names.alt},
        {Qt::ShiftModifier, names.shift},
        {Qt::MetaModifier, names.super},
    };
    Parts parts;
    for (const auto& row : table)
        if (combination.keyboardModifiers() & row.modifier)
            parts.modifiers << QString::fromLatin1(row.name);
    // Built from the key alone, so Ctrl+Alt+V gives "V" here, without its modifiers.
    parts.key = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
    return parts;
}

}  // namespace clipmara::KeyNotation
