#include "platform/desktops/HistoryShortcut.h"

#include "base/Log.h"
#include "platform/desktops/DesktopSession.h"
#include "platform/desktops/gnome/GnomeCustomShortcut.h"
#include "platform/desktops/kde/KGlobalAccelShortcut.h"
#include "platform/desktops/wlroots/ConfigurationShortcut.h"
#include "ports/Preferences.h"
#include "ports/SettingKeys.h"
#include "platform/desktops/portal/PortalShortcut.h"
#include "platform/x11/X11HotKey.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace clipmara {

namespace {

const QString actionId = QStringLiteral("open-history");
const QString actionName = QStringLiteral("Open the clipboard history");

// How a desktop's settings should start Clipmara: by name where that name finds this very program.
QString program()
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString found = QStandardPaths::findExecutable(QStringLiteral("clipmara"));
    return !found.isEmpty() && QFileInfo(found).canonicalFilePath() == self ? QStringLiteral("clipmara") : self;
}

void warn(const QString& text)
{
    Log::warning(Log::Area::shortcut, text.toStdString());
}

}  // namespace

HistoryShortcut::HistoryShortcut(const Preferences& preferences, const DesktopSession& session, QObject* parent)
    : QObject(parent)
{
    const QString configured = QString::fromStdString(
        preferences.string(SettingKeys::historyShortcut).value_or(std::string(SettingKeys::historyShortcutDefault)))
                                   .trimmed();
    const bool gnomeOnWayland = session.wayland && session.family == DesktopSession::Family::gnome;
    if (configured.isEmpty()) {
        // Turned off: the shortcut we added to GNOME's keyboard settings goes too.
        if (gnomeOnWayland && GnomeCustomShortcut::remove() == GnomeCustomShortcut::Outcome::removed)
            Log::info(Log::Area::shortcut,
                std::string("removed \"") + GnomeCustomShortcut::name + "\" from GNOME's keyboard shortcuts");
        return;
    }
    sequence = QKeySequence::fromString(configured, QKeySequence::PortableText);
    shown = sequence.isEmpty() ? configured : sequence.toString(QKeySequence::NativeText);
    if (sequence.isEmpty()) {
        warn(QStringLiteral("the history shortcut \"%1\" names no usable key combination").arg(configured));
        return;
    }
    kde = KGlobalAccelShortcut::registerAction(actionId, actionName, sequence);
    if (kde) {
        available = true;
        shown = kde->keys().toString(QKeySequence::NativeText);
        connect(kde.get(), &KGlobalAccelShortcut::activated, this, &HistoryShortcut::activated);
        Log::info(Log::Area::shortcut,
            "the history shortcut " + shown.toStdString() + " is registered with KDE's global shortcuts");
        return;
    }
    if (KGlobalAccelShortcut::offered())
        warn(QStringLiteral(
            "KDE's global shortcut service did not bind %1 (System Settings → Shortcuts names what holds it)")
                 .arg(shown));
    const bool grabbed = takeX11Grab(configured, session.wayland);
    if (!session.wayland) {
        available = grabbed;
        return;
    }
    bindOnWayland(session);
    if (!available && !portal)
        warn(QStringLiteral(
            "on this Wayland desktop %1 reaches Clipmara only while one of its X11 windows has the focus%2")
                 .arg(shown, hint.isEmpty() ? QString() : QStringLiteral("; to have it everywhere: ") + hint));
}

HistoryShortcut::~HistoryShortcut() = default;

bool HistoryShortcut::takeX11Grab(const QString& configured, bool wayland)
{
    grab = std::make_unique<X11HotKey>(sequence);
    switch (grab->status()) {
    case X11HotKey::Status::grabbed:
        connect(grab.get(), &X11HotKey::activated, this, &HistoryShortcut::activated);
        return true;
    case X11HotKey::Status::taken:
        warn(QStringLiteral("the history shortcut %1 is taken by another program").arg(shown));
        break;
    case X11HotKey::Status::invalid:
        warn(QStringLiteral("the history shortcut \"%1\" names no usable key combination").arg(configured));
        break;
    case X11HotKey::Status::unsupported:
        if (!wayland)
            warn(QStringLiteral("no desktop-wide shortcut on this display; the history opens from the menu"));
        break;
    }
    grab.reset();
    return false;
}

void HistoryShortcut::bindOnWayland(const DesktopSession& session)
{
    if (PortalShortcut::offered()) {
        portal = std::make_unique<PortalShortcut>(actionId, actionName, sequence);
        connect(portal.get(), &PortalShortcut::activated, this, &HistoryShortcut::activated);
        const DesktopSession::Family family = session.family;
        connect(portal.get(), &PortalShortcut::bound, this, [this, family](bool ok) {
            available = ok;
            if (!ok) {
                // The desktop's own way, where it has one, since the portal's did not take.
                bindByDesktop(family);
                if (!available)
                    warn(QStringLiteral("the desktop portal did not bind the history shortcut %1; it reaches Clipmara "
                                        "only while one of its X11 windows has the focus%2")
                             .arg(shown,
                                 hint.isEmpty() ? QString() : QStringLiteral("; to have it everywhere: ") + hint));
            }
            emit changed();
        });
        return;
    }
    bindByDesktop(session.family);
}

void HistoryShortcut::bindByDesktop(DesktopSession::Family family)
{
    const QString self = program();
    switch (family) {
    case DesktopSession::Family::gnome:
        switch (
            GnomeCustomShortcut::install(sequence, GnomeCustomShortcut::command(self, {QStringLiteral("--history")}))) {
        case GnomeCustomShortcut::Outcome::added:
            Log::info(Log::Area::shortcut,
                "added " + shown.toStdString() + " to GNOME's keyboard shortcuts as \"" + GnomeCustomShortcut::name +
                    "\"");
            available = true;
            return;
        case GnomeCustomShortcut::Outcome::kept:
            available = true;
            return;
        case GnomeCustomShortcut::Outcome::taken:
            hint = QStringLiteral(
                "%1 is taken in GNOME's keyboard shortcuts: choose other keys there or with historyShortcut")
                       .arg(shown);
            return;
        default:
            hint = QStringLiteral("add a custom shortcut running \"%1 --history\" in Settings → Keyboard").arg(self);
            return;
        }
    // Whether the user's configuration binds the keys, the compositor does not tell.
    case DesktopSession::Family::sway:
        hint = QStringLiteral("add to sway's configuration: ") + ConfigurationShortcut::sway(sequence, self);
        known = false;
        return;
    case DesktopSession::Family::hyprland:
        hint = QStringLiteral("add to Hyprland's configuration: ") + ConfigurationShortcut::hyprland(sequence, self);
        known = false;
        return;
    case DesktopSession::Family::kde:
    case DesktopSession::Family::other:
        hint = QStringLiteral("bind %1 to the command \"%2 --history\" in the desktop's keyboard settings")
                   .arg(shown, self);
        return;
    }
}

void HistoryShortcut::setHandlers(std::function<void()> onActivated, std::function<void()> onChanged)
{
    disconnect(this, &HistoryShortcut::activated, nullptr, nullptr);
    disconnect(this, &HistoryShortcut::changed, nullptr, nullptr);
    connect(this, &HistoryShortcut::activated, this, std::move(onActivated));
    connect(this, &HistoryShortcut::changed, this, std::move(onChanged));
}

}  // namespace clipmara
