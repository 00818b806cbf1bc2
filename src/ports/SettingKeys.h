#pragma once

#include <array>
#include <string_view>

// Every key of the preferences store and what its absence means: one table, so that each key is
// named once. The names are stored data; they never change.
namespace clipmara::SettingKeys {

// The interface language's raw value ("auto", "english" …); absent: "auto".
inline constexpr std::string_view preferredLanguage = "preferredLanguage";
inline constexpr std::string_view preferredLanguageDefault = "auto";
// The language code list handed to the platform at the next start; absent: the system's languages.
inline constexpr std::string_view platformLanguages = "AppleLanguages";
// Whether Clipmara starts at login; absent: no.
inline constexpr std::string_view launchAtLogin = "launchAtLogin";
inline constexpr bool launchAtLoginDefault = false;
// Host names of code-hosting services that get "Open Repo"; absent or empty: these.
inline constexpr std::string_view codeHosts = "codeHosts";
inline constexpr std::array<std::string_view, 3> codeHostsDefault{"github.com", "gitlab.com", "bitbucket.org"};
// A map service that understands ll and q; absent or empty: this one.
inline constexpr std::string_view mapBaseURL = "mapBaseURL";
inline constexpr std::string_view mapBaseURLDefault = "https://maps.google.com/";
// The keys that open the history from anywhere; absent: these; empty: none.
inline constexpr std::string_view historyShortcut = "historyShortcut";
inline constexpr std::string_view historyShortcutDefault = "Ctrl+Alt+V";
// Where the action panel shows: "pointer" (beside it; at the top right where the desktop does not
// tell where it is), "topRight", "bottomRight" or "bottomCenter" of the work area; absent or
// anything else: "pointer".
inline constexpr std::string_view panelPlacement = "panelPlacement";
inline constexpr std::string_view panelPlacementDefault = "pointer";
// The desktop portal's token that lets the next remote-desktop session (to paste from the history)
// start without asking again; absent: the portal asks once.
inline constexpr std::string_view remoteDesktopRestoreToken = "remoteDesktopRestoreToken";
// Programs whose copies are never handled or recorded, by any of their names (WM_CLASS instance or
// class, executable), without regard to case; absent: the common password managers; empty: none.
inline constexpr std::string_view ignoredApplications = "ignoredApplications";
inline constexpr std::array<std::string_view, 17> ignoredApplicationsDefault{"keepassxc", "org.keepassxc.KeePassXC",
    "keepass2", "KeePass", "bitwarden", "1password", "enpass", "seahorse", "org.gnome.seahorse.Application",
    "org.gnome.World.Secrets", "kwalletmanager5", "org.kde.kwalletmanager5", "kwalletmanager", "qtpass", "gopass-ui",
    "Gopass UI", "keepassx"};
// Whether an entry copied back from the history (a click, Return, a quick pick) moves to the top,
// stamped anew, instead of being recorded as a new copy; absent: no.
inline constexpr std::string_view copyBackMovesEntry = "copyBackMovesEntry";
inline constexpr bool copyBackMovesEntryDefault = false;
// After how many days unpinned entries are forgotten, as decimal digits; absent, 0 or anything
// else: never.
inline constexpr std::string_view historyExpiryDays = "historyExpiryDays";
inline constexpr int historyExpiryDaysDefault = 0;
// The history window's frame, as the toolkit saves a window's geometry.
inline constexpr std::string_view historyWindowFrame = "ClipmaraHistory";

}  // namespace clipmara::SettingKeys
