"""What each Wayland desktop gives: where the panel shows, a panel while an X11 window is active, and
the history shortcut bound the desktop's way. Headless sway, KWin and mutter, each with Xwayland."""

import math
import os
import shutil
import subprocess
import unittest

from harness import wait_for
from wayland_session import KWIN_INPUT, WaylandSession, unavailable

TYPE_HELPER = os.environ.get("CLIPMARA_TYPE_HELPER", "")
PANEL = "Clipmara Action Panel"
HISTORY = "Clipmara Clipboard History"
STALE = (20, 700)  # where Xwayland is told the pointer is, far from where the compositor has it
ACTION = ["clipmara", "open-history", "Clipmara", "Open the clipboard history"]


def panel_frame(session):
    """(x, y, width, height) of the shown panel's window, or None."""
    found = session.run(["xdotool", "search", "--onlyvisible", "--name", "^" + PANEL + "$"], timeout=10).stdout.split()
    if not found:
        return None
    info = session.run(["xwininfo", "-id", found[0]], timeout=10).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    try:
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]), int(values["Width"]),
                int(values["Height"]))
    except (KeyError, ValueError):
        return None


def centre(frame):
    return frame[0] + frame[2] / 2, frame[1] + frame[3] / 2


def open_x11_window(session):
    """The project's small X11 editor, active: the X11 window a user copies in or types into."""
    helper = shutil.copy(TYPE_HELPER, os.path.join(session.root, "bin"))
    typed = os.path.join(session.root, "typed.txt")
    for path in (typed, typed + ".events"):
        open(path, "w").close()
        os.chmod(path, 0o666)
    os.chmod(helper, 0o755)
    session.env["QT_QPA_PLATFORM"] = "xcb"
    try:
        process = session.spawn([helper, typed], stdout=subprocess.PIPE, text=True)
    finally:
        del session.env["QT_QPA_PLATFORM"]
    if process.stdout.readline().strip() != "ready":
        raise AssertionError("the X11 editor did not start")
    wait_for(lambda: session.run(["xdotool", "getactivewindow", "getwindowname"]).stdout.strip() == "clipmara-typing",
             what="the X11 editor to be active")
    return process


def make_x11_pointer_stale(session):
    session.run(["xdotool", "mousemove", str(STALE[0]), str(STALE[1])], timeout=10)


class Desktops:
    compositor = "sway"
    desktop = None  # XDG_CURRENT_DESKTOP as the session would set it

    def session(self):
        return WaylandSession(compositor=self.compositor)

    def start(self, session, **keywords):
        extra = dict(keywords.pop("extra_env", {}))
        if self.desktop:
            extra["XDG_CURRENT_DESKTOP"] = self.desktop
        return session.start(extra_env=extra, **keywords)

    def copy_url(self, session, text):
        if self.compositor == "mutter":
            session.copy(text)  # mutter offers no data-control: an X11 program copies
        else:
            session.wl_copy(text)

    @unittest.skipUnless(TYPE_HELPER and os.path.exists(TYPE_HELPER), "the X11 editor is not built")
    def test_a_copy_shows_its_panel_also_while_an_x11_window_is_active(self):
        with self.session() as session:
            self.start(session)
            session.close_menu_shown_at_start()  # else it may take the focus from the editor
            open_x11_window(session)
            self.copy_url(session, "https://example.org/x11-active")
            session.wait_for_history(1)
            wait_for(lambda: panel_frame(session), what="the panel")


NO_SWAY = unavailable("sway")


@unittest.skipIf(NO_SWAY, f"no headless sway session: {NO_SWAY}")
class SwayTest(Desktops, unittest.TestCase):
    compositor = "sway"
    desktop = "sway"

    def test_the_panel_goes_to_the_bottom_right_and_the_shortcut_line_is_said(self):
        with self.session() as session:
            make_x11_pointer_stale(session)
            app = self.start(session)
            session.wl_copy("https://example.org/sway")
            frame = wait_for(lambda: panel_frame(session), what="the panel")
            # At the bottom right of the output, never where Xwayland last saw the pointer.
            self.assertLess(session.width - (frame[0] + frame[2]), 60, frame)
            self.assertLess(session.height - (frame[1] + frame[3]), 60, frame)
            said = app.stderr()
            self.assertIn("does not tell where the pointer is", said)
            self.assertIn("add to sway's configuration: bindsym Ctrl+Alt+v exec ", said)
            self.assertIn(" --history", said)

    def test_the_placement_setting_is_followed(self):
        with self.session() as session:
            session.write_settings(panelPlacement="bottomCenter")
            session._own(session.root)
            self.start(session)
            session.wl_copy("https://example.org/bottom")
            frame = wait_for(lambda: panel_frame(session), what="the panel")
            self.assertLess(abs(centre(frame)[0] - session.width / 2), 2, frame)
            self.assertLess(session.height - (frame[1] + frame[3]), 60, frame)


NO_KWIN = unavailable("kwin")


@unittest.skipIf(NO_KWIN, f"no headless KWin session: {NO_KWIN}")
class KWinTest(Desktops, unittest.TestCase):
    compositor = "kwin"
    desktop = "KDE"

    def kwin_pointer(self, session):
        """Where KWin has the pointer, asked with a script of the test's own that prints it to KWin's log."""
        script = os.path.join(session.root, "where.js")
        with open(script, "w") as file:
            file.write('print("POINTER " + workspace.cursorPos.x + " " + workspace.cursorPos.y);\n')
        os.chmod(script, 0o644)

        def printed():
            with open(session.log, errors="replace") as log:
                return [line for line in log.read().splitlines() if "POINTER " in line]
        before = len(printed())
        kwin = ["gdbus", "call", "--session", "--dest", "org.kde.KWin"]
        loaded = session.run(kwin + ["--object-path", "/Scripting", "--method", "org.kde.kwin.Scripting.loadScript",
                                     script, "test-where"], timeout=10)
        number = loaded.stdout.strip("()\n, ")
        session.run(kwin + ["--object-path", "/" + number, "--method", "org.kde.kwin.Script.run"], timeout=10)
        lines = wait_for(lambda: printed()[before:], what="KWin's pointer")
        session.run(kwin + ["--object-path", "/Scripting", "--method", "org.kde.kwin.Scripting.unloadScript", "test-where"],
                    timeout=10)
        return tuple(int(value) for value in lines[-1].split("POINTER ")[1].split()[:2])

    @unittest.skipUnless(KWIN_INPUT and os.path.exists(KWIN_INPUT), "the fake-input helper is not built")
    def test_the_panel_is_beside_the_pointer_kwin_knows(self):
        with self.session() as session:
            make_x11_pointer_stale(session)
            app = self.start(session)
            session.kwin_input("move", 1000, 150)
            pointer = wait_for(lambda: (lambda where: where if math.dist(where, (1000, 150)) < 2 else None)(self.kwin_pointer(session)),
                               what="KWin's pointer at the place it was moved to")
            self.assertGreater(math.dist(pointer, STALE), 400)  # the test means something only then
            session.wl_copy("https://example.org/kwin")
            frame = wait_for(lambda: panel_frame(session), what="the panel")
            self.assertLess(math.dist(centre(frame), pointer), 260, (frame, pointer))
            self.assertNotIn("does not tell where the pointer is", app.stderr())

    def test_the_history_shortcut_is_registered_with_kdes_global_shortcuts(self):
        with self.session() as session:
            app = self.start(session)
            wait_for(lambda: "the history shortcut Ctrl+Alt+V is registered with KDE's global shortcuts" in app.stderr(),
                     what="the registration")
            action = "[" + ", ".join(f"'{part}'" for part in ACTION) + "]"
            keys = session.run(["gdbus", "call", "--session", "--dest", "org.kde.kglobalaccel", "--object-path",
                                "/kglobalaccel", "--method", "org.kde.KGlobalAccel.shortcut", action], timeout=10)
            ctrl_alt_v = 0x04000000 | 0x08000000 | 0x56
            self.assertIn(str(ctrl_alt_v), keys.stdout, keys.stderr)
            # Ctrl+Alt+V on KWin's keyboard (evdev codes), with no window of Clipmara's in focus.
            if KWIN_INPUT and os.path.exists(KWIN_INPUT):
                session.kwin_input("keys", 29, 56, 47)
            else:
                session.run(["gdbus", "call", "--session", "--dest", "org.kde.kglobalaccel", "--object-path",
                             "/component/clipmara", "--method", "org.kde.kglobalaccel.Component.invokeShortcut",
                             "open-history"], timeout=10)
            wait_for(lambda: session.window_named(HISTORY), what="the history window")
            self.assertIsNone(app.process.poll())


NO_MUTTER = unavailable("mutter")


@unittest.skipIf(NO_MUTTER, f"no headless mutter session: {NO_MUTTER}")
class GnomeTest(Desktops, unittest.TestCase):
    compositor = "mutter"
    desktop = "GNOME"
    SCHEMA = "org.gnome.settings-daemon.plugins.media-keys"
    ENTRY = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/clipmara/"

    def gsettings(self, session, *arguments):
        return session.run(["gsettings", *arguments], timeout=10).stdout.strip()

    def entry(self, session, key):
        return self.gsettings(session, "get", f"{self.SCHEMA}.custom-keybinding:{self.ENTRY}", key)

    def test_a_custom_shortcut_in_gnomes_settings_opens_the_history_and_goes_when_turned_off(self):
        with self.session() as session:
            # Someone's own shortcut stays as it is.
            other = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/"
            self.gsettings(session, "set", f"{self.SCHEMA}.custom-keybinding:{other}", "binding", "<Super>t")
            self.gsettings(session, "set", self.SCHEMA, "custom-keybindings", f"['{other}']")
            app = self.start(session)
            wait_for(lambda: "added Ctrl+Alt+V to GNOME's keyboard shortcuts as \"Clipmara history\"" in app.stderr(),
                     what="the shortcut added")
            self.assertEqual(self.gsettings(session, "get", self.SCHEMA, "custom-keybindings"), f"['{other}', '{self.ENTRY}']")
            self.assertEqual(self.entry(session, "name"), "'Clipmara history'")
            self.assertEqual(self.entry(session, "binding"), "'<Control><Alt>v'")
            self.assertEqual(self.entry(session, "command"), f"\"'{session.binary}' '--history'\"")

            # What GNOME runs on the keys.
            ran = session.run([session.binary, "--history"], timeout=15)
            self.assertEqual(ran.returncode, 0, ran.stderr)
            wait_for(lambda: session.window_named(HISTORY), what="the history window")

            app.stop()
            session.write_settings(historyShortcut="")
            session._own(session.root)
            again = self.start(session)
            wait_for(lambda: "removed \"Clipmara history\" from GNOME's keyboard shortcuts" in again.stderr(), what="the removal")
            self.assertEqual(self.gsettings(session, "get", self.SCHEMA, "custom-keybindings"), f"['{other}']")
            self.assertEqual(self.gsettings(session, "get", f"{self.SCHEMA}.custom-keybinding:{other}", "binding"), "'<Super>t'")

    def test_an_entry_of_ours_for_a_program_that_moved_follows_this_one(self):
        with self.session() as session:
            where = f"{self.SCHEMA}.custom-keybinding:{self.ENTRY}"
            self.gsettings(session, "set", where, "name", "'Clipmara history'")
            self.gsettings(session, "set", where, "command", "\"'/gone/since/clipmara' '--history'\"")
            self.gsettings(session, "set", where, "binding", "'<Super>h'")  # keys the user chose stay
            self.gsettings(session, "set", self.SCHEMA, "custom-keybindings", f"['{self.ENTRY}']")
            self.start(session)
            wait_for(lambda: self.entry(session, "command") == f"\"'{session.binary}' '--history'\"",
                     what="the command to name this program")
            self.assertEqual(self.entry(session, "binding"), "'<Super>h'")
            self.assertEqual(self.gsettings(session, "get", self.SCHEMA, "custom-keybindings"), f"['{self.ENTRY}']")

    def test_keys_another_shortcut_holds_are_left_to_it(self):
        with self.session() as session:
            other = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/"
            self.gsettings(session, "set", f"{self.SCHEMA}.custom-keybinding:{other}", "binding", "<Control><Alt>v")
            self.gsettings(session, "set", self.SCHEMA, "custom-keybindings", f"['{other}']")
            app = self.start(session)
            wait_for(lambda: "is taken in GNOME's keyboard shortcuts" in app.stderr(), what="the keys said taken")
            self.assertEqual(self.gsettings(session, "get", self.SCHEMA, "custom-keybindings"), f"['{other}']")

    def test_the_panel_goes_to_the_bottom_right(self):
        with self.session() as session:
            make_x11_pointer_stale(session)
            self.start(session)
            session.copy("https://example.org/gnome")
            frame = wait_for(lambda: panel_frame(session), what="the panel")
            self.assertLess(session.width - (frame[0] + frame[2]), 60, frame)
            self.assertLess(session.height - (frame[1] + frame[3]), 60, frame)


if __name__ == "__main__":
    unittest.main()
