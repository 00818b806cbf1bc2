#include "ui/shortcut/HistoryShortcut.h"

#include "ports/Preferences.h"
#include "ui/shortcut/PortalShortcut.h"
#include "ui/shortcut/X11HotKey.h"

#include <ostream>

namespace clipmara {

HistoryShortcut::HistoryShortcut(const Preferences& preferences, std::ostream& errors, QObject* parent) : QObject(parent)
{
    const QString configured = QString::fromStdString(preferences.string(preferenceKey).value_or(defaultKeys)).trimmed();
    if (configured.isEmpty())
        return;
    sequence = QKeySequence::fromString(configured, QKeySequence::PortableText);
    shown = sequence.isEmpty() ? configured : sequence.toString(QKeySequence::NativeText);
    // On Wayland an X11 grab sees keys only while an X11 window has the focus: the portal, where
    // the desktop offers it, binds them for the whole session.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !sequence.isEmpty() && PortalShortcut::offered()) {
        portal = std::make_unique<PortalShortcut>(QStringLiteral("open-history"), QStringLiteral("Open the clipboard history"), sequence);
        available = true;
        connect(portal.get(), &PortalShortcut::activated, this, &HistoryShortcut::activated);
        connect(portal.get(), &PortalShortcut::bound, this, [this, &errors](bool ok) {
            if (!ok && available)
                errors << "Clipmara: the desktop did not bind the history shortcut " << shown.toStdString() << std::endl;
            available = ok;
        });
        return;
    }
    grab = std::make_unique<X11HotKey>(sequence);
    switch (grab->status()) {
    case X11HotKey::Status::grabbed:
        available = true;
        connect(grab.get(), &X11HotKey::activated, this, &HistoryShortcut::activated);
        return;
    case X11HotKey::Status::taken:
        errors << "Clipmara: the history shortcut " << shown.toStdString() << " is taken by another program" << std::endl;
        break;
    case X11HotKey::Status::invalid:
        errors << "Clipmara: the history shortcut \"" << configured.toStdString() << "\" names no usable key combination"
               << std::endl;
        break;
    case X11HotKey::Status::unsupported:
        errors << "Clipmara: no desktop-wide shortcut on this display; the history opens from the menu" << std::endl;
        break;
    }
    grab.reset();
}

HistoryShortcut::~HistoryShortcut() = default;

QString HistoryShortcut::keys() const
{
    return shown;
}

}  // namespace clipmara
