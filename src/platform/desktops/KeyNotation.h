#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>

namespace clipmara {

// A key combination in another program's notation: its modifiers by that program's names, in the
// order Ctrl, Alt, Shift, Super, and the key as Qt writes it. Desktops, portals and compositor
// configurations each name the same four modifiers differently.
namespace KeyNotation {

struct ModifierNames {
    const char* control;
    const char* alt;
    const char* shift;
    const char* super;
};

struct Parts {
    QStringList modifiers;
    // Empty when the first combination names no key.
    QString key;
    // Letters as keysyms name them: lower case.
    QString keysym() const { return key.size() == 1 ? key.toLower() : key; }
};

Parts of(const QKeySequence& keys, const ModifierNames& names);

}  // namespace KeyNotation

}  // namespace clipmara
