#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <optional>

namespace clipmara {

// A custom shortcut in GNOME's keyboard settings (the settings daemon's media-keys custom
// keybindings), for GNOME on Wayland without a GlobalShortcuts portal: GNOME runs the command on
// the keys whatever has the focus, and the user sees and edits it in Settings → Keyboard. Written
// with the gsettings tool, so it goes wherever the session keeps its settings (dconf).
namespace GnomeCustomShortcut {

inline constexpr const char* name = "Clipmara history";
// The entry's own folder among the custom keybindings.
inline constexpr const char* entryPath = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/clipmara/";

enum class Outcome {
    added,  // written now (also: ours named another program, and now names this one)
    kept,  // ours was there already, as the user may have changed it: left alone
    taken,  // another custom shortcut has these keys: nothing written
    removed,  // ours taken away
    absent,  // nothing of ours to take away
    failed  // no gsettings, no such schema, or a write refused
};

// "<Control><Alt>v" for Ctrl+Alt+V; empty for what GNOME cannot name.
QString accelerator(const QKeySequence& keys);
// The text of a GVariant string holding `text`, for gsettings' command line.
QString variantString(const QString& text);
// The list a gsettings "as" value reads as ("@as []", "['/a/', '/b/']"); empty on anything else.
std::optional<QStringList> parseList(const QString& value);
// The command line GNOME runs (split by shell rules): `program` quoted, then the arguments.
QString command(const QString& program, const QStringList& arguments);

// Whether a command line is one command() makes for the history ("'<program>' '--history'").
bool isOurCommand(const QString& commandLine);

// Adds the entry running `commandLine` on `keys`, unless it is there already or the keys are taken.
// Ours there already, by its name and a command of ours for another program (the program moved, or
// another copy of it wrote it), is made to run `commandLine`; its keys stay as the user may have set them.
Outcome install(const QKeySequence& keys, const QString& commandLine);
// Takes the entry away, if it is ours.
Outcome remove();

}  // namespace GnomeCustomShortcut

}  // namespace clipmara
