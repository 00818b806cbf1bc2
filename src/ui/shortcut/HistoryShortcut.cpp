#include "ui/shortcut/HistoryShortcut.h"

#include "base/Log.h"
#include "ports/Preferences.h"
#include "ports/SettingKeys.h"
#include "ui/shortcut/PortalShortcut.h"
#include "ui/shortcut/X11HotKey.h"

namespace clipmara {

HistoryShortcut::HistoryShortcut(const Preferences& preferences, QObject* parent) : QObject(parent)
{
    const QString configured = QString::fromStdString(preferences.string(SettingKeys::historyShortcut).value_or(std::string(SettingKeys::historyShortcutDefault))).trimmed();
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
        connect(portal.get(), &PortalShortcut::bound, this, [this](bool ok) {
            if (!ok && available)
                Log::warning(Log::Area::shortcut, "the desktop did not bind the history shortcut " + shown.toStdString());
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
        Log::warning(Log::Area::shortcut, "the history shortcut " + shown.toStdString() + " is taken by another program");
        break;
    case X11HotKey::Status::invalid:
        Log::warning(Log::Area::shortcut, "the history shortcut \"" + configured.toStdString() + "\" names no usable key combination");
        break;
    case X11HotKey::Status::unsupported:
        Log::warning(Log::Area::shortcut, "no desktop-wide shortcut on this display; the history opens from the menu");
        break;
    }
    grab.reset();
}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs their full definitions.
HistoryShortcut::~HistoryShortcut() = default;

QString HistoryShortcut::keys() const
{
    return shown;
}

}  // namespace clipmara
