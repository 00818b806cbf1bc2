"""Return in the history pastes into the native Wayland window the user was in, through the
compositor's own means, on headless sway (virtual keyboard, focus from its IPC) and KWin (fake input,
focus from its scripting); and types nothing anywhere when that window does not get the focus back."""

import json
import os
import shutil
import subprocess
import sys
import unittest

from harness import wait_for
from wayland_session import WaylandSession, unavailable

HISTORY = "Clipmara Clipboard History"
RECORDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "gtk_recorder.py")
# Debian's own Python, which has GTK's bindings (python3-gi), whatever Python runs the tests.
PYTHON = "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable


def gtk_unavailable():
    probe = subprocess.run([PYTHON, "-c", "import gi; gi.require_version('Gtk', '4.0')"],
                           capture_output=True, text=True)
    return None if probe.returncode == 0 else "GTK 4 for Python is not installed (scripts/setup installs it)"


def focused_pid(node):
    if node.get("focused"):
        return node.get("pid")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = focused_pid(child)
        if found:
            return found
    return None


class Recorder:
    """The GTK 4 window, native on the compositor, and what it received."""

    def __init__(self, session, name, app_id=None):
        self.session = session
        self.path = os.path.join(session.root, name + ".txt")
        for path in (self.path, self.path + ".events"):
            open(path, "w").close()
            os.chmod(path, 0o666)
        script = shutil.copy(RECORDER, os.path.join(session.root, "bin"))
        os.chmod(script, 0o755)
        env = dict(session.env, GDK_BACKEND="wayland", GSK_RENDERER="cairo")
        env.pop("DISPLAY", None)
        previous, session.env = session.env, env
        try:
            self.process = session.spawn([PYTHON, script, self.path] + ([app_id] if app_id else []),
                                         stdout=subprocess.PIPE, text=True)
        finally:
            session.env = previous
        if self.process.stdout.readline().strip() != "ready":
            raise AssertionError("the GTK window did not start")

    def text(self):
        with open(self.path, errors="replace") as file:
            return file.read()

    def events(self):
        with open(self.path + ".events", errors="replace") as file:
            return file.read().splitlines()

    def focused(self):
        """Whether the compositor gives this window the focus."""
        if self.session.compositor == "sway":
            # GTK tells the focus from the keyboard's, and headless sway has no keyboard until
            # Clipmara makes its virtual one: sway's own word, then.
            tree = self.session.run(["swaymsg", "-t", "get_tree"], timeout=10).stdout
            return focused_pid(json.loads(tree)) == self.process.pid if tree else False
        focus = [line for line in self.events() if line.startswith("focus")]
        return bool(focus) and focus[-1] == "focus in"

    def keys(self):
        return [line for line in self.events() if line.startswith("key")]

    def close(self):
        self.process.terminate()
        self.process.wait(10)


class Paste:
    compositor = "sway"
    desktop = "sway"

    def start(self, session):
        app = session.start(extra_env={"XDG_CURRENT_DESKTOP": self.desktop})
        # Closed, so the compositor does not hand the menu the focus when the history goes (which
        # would rightly make Clipmara type nothing).
        session.close_menu_shown_at_start()
        return app

    def press_return(self, session):
        """Return into the history window, which has the focus: it is an X11 window, which
        Xwayland's XTEST reaches (KWin's fake input did not, here)."""
        result = session.run(["xdotool", "key", "--clearmodifiers", "Return"], timeout=10)
        self.assertEqual(result.returncode, 0, result.stderr)

    def open_history(self, session, before):
        ran = session.run([session.binary, "--history"], timeout=15)
        self.assertEqual(ran.returncode, 0, ran.stderr)
        wait_for(lambda: session.window_named(HISTORY), what="the history window")
        wait_for(lambda: not before.focused(), what="the history window to take the focus")

    def copy_entries(self, session, *texts):
        for index, text in enumerate(texts):
            session.wl_copy(text)
            session.wait_for_history(index + 1)

    def test_return_pastes_into_the_native_window_and_a_terminal_gets_ctrl_shift_v(self):
        with WaylandSession(compositor=self.compositor) as session:
            app = self.start(session)
            self.copy_entries(session, "first entry", "apple pie")
            editor = Recorder(session, "editor")
            wait_for(editor.focused, what="the GTK window to have the focus")

            self.open_history(session, editor)
            self.press_return(session)
            wait_for(lambda: editor.text() == "apple pie", timeout=10,
                     what=f"the paste in the GTK window, have {editor.text()!r}, {editor.events()}, clipmara said {app.stderr()}")
            self.assertIn("key Ctrl+v", editor.keys())
            self.assertFalse(session.window_named(HISTORY))
            self.assertNotIn("not pasted", app.stderr())

            # A terminal, told by its app id.
            editor.close()
            terminal = Recorder(session, "terminal", app_id="foot")
            wait_for(terminal.focused, what="the terminal to have the focus")
            self.open_history(session, terminal)
            self.press_return(session)
            wait_for(lambda: "key Ctrl+Shift+V" in terminal.keys(), what=f"the terminal's chord, have {terminal.keys()}")
            self.assertNotIn("key Ctrl+v", terminal.keys())

    def test_nothing_is_typed_when_the_window_does_not_get_the_focus_back(self):
        with WaylandSession(compositor=self.compositor) as session:
            app = self.start(session)
            self.copy_entries(session, "never typed")
            bystander = Recorder(session, "bystander")
            wait_for(bystander.focused, what="the first GTK window to have the focus")
            editor = Recorder(session, "editor")
            wait_for(editor.focused, what="the second GTK window to have the focus")
            self.open_history(session, editor)
            # The window the history was opened from goes while the history is open: the focus
            # falls to the other one, which must get nothing.
            editor.close()
            self.press_return(session)
            wait_for(lambda: "the history entry was copied, not pasted" in app.stderr(), timeout=10,
                     what="Clipmara to give up")
            wait_for(bystander.focused, what="the first window to have the focus again")
            self.assertEqual(bystander.keys(), [])
            self.assertEqual(bystander.text(), "")
            self.assertEqual(session.wl_paste(), "never typed")  # copied all the same


NO_SWAY = unavailable("sway") or gtk_unavailable()


@unittest.skipIf(NO_SWAY, f"no headless sway session: {NO_SWAY}")
class SwayPasteTest(Paste, unittest.TestCase):
    compositor = "sway"
    desktop = "sway"


NO_KWIN = unavailable("kwin") or gtk_unavailable()


@unittest.skipIf(NO_KWIN, f"no headless KWin session: {NO_KWIN}")
class KWinPasteTest(Paste, unittest.TestCase):
    compositor = "kwin"
    desktop = "KDE"


@unittest.skip("on headless mutter the RemoteDesktop portal answers (xdg-desktop-portal with xdg-desktop-portal-gnome "
               "43, keyboard among AvailableDeviceTypes once the bus's activation environment names GNOME), but the "
               "first Start shows xdg-desktop-portal-gnome's consent dialog, which nothing here answers yet: the "
               "seat has no keyboard or pointer until a session of mutter's own RemoteDesktop drives it")
class GnomePasteTest(Paste, unittest.TestCase):
    compositor = "mutter"
    desktop = "GNOME"


if __name__ == "__main__":
    unittest.main()
