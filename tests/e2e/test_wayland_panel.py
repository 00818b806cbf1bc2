"""The action panel on Wayland desktops as a user meets it, on headless sway (with waybar), KWin and
mutter, driven by each compositor's own virtual input with a native GTK 4 window in front: a panel
after a click on an earlier one goes on time, a copy made after an X11 window was activated shows a
panel, and on sway the panel keeps clear of the bar and the menu window opens beside the tray icon."""

import json
import os
import shutil
import subprocess
import unittest

from harness import ARTIFACTS, opened_links, wait_for, xdg_open_stub
from test_wayland_desktops import TYPE_HELPER, panel_frame
from wayland_session import KWIN_INPUT, WaylandSession, unavailable

HERE = os.path.dirname(os.path.abspath(__file__))
SWAY_POINTER = os.environ.get("CLIPMARA_SWAY_POINTER", "")
SYSTEM_PYTHON = "/usr/bin/python3"  # Debian's, with the GTK 4 bindings (python3-gi)
SHADOW_LEFT, SHADOW_TOP, SHADOW_RIGHT, SHADOW_BOTTOM = 24, 16, 24, 32
FADE = 0.15  # the fade-out, after which the window is gone
WAYBAR = {"layer": "top", "position": "top", "height": 34, "modules-left": ["sway/workspaces"],
          "modules-right": ["tray"], "tray": {"icon-size": 20, "spacing": 8}}
WAYBAR_STYLE = "* { font-size: 13px; } window#waybar { background: #202030; color: white; }"


def gtk_missing():
    result = subprocess.run([SYSTEM_PYTHON, "-c", "import gi; gi.require_version('Gtk', '4.0')"],
                            capture_output=True) if os.path.exists(SYSTEM_PYTHON) else None
    return None if result and result.returncode == 0 else "GTK 4 for Python is missing (python3-gi, gir1.2-gtk-4.0)"


def card(frame):
    x, y, width, height = frame
    return x + SHADOW_LEFT, y + SHADOW_TOP, width - SHADOW_LEFT - SHADOW_RIGHT, height - SHADOW_TOP - SHADOW_BOTTOM


class Hands:
    """A line-driven input helper held open for the test: "move X Y", "click", answered "ok"."""

    def __init__(self, session, command):
        self.process = session.spawn(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise AssertionError("the input helper did not start")

    def do(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()
        if self.process.stdout.readline().strip() != "ok":
            raise AssertionError(f"the input helper failed at {line!r}")


def xwayland_pointer(session):
    """Where Xwayland has the pointer: known while it is over an X11 window."""
    words = dict(word.split(":", 1) for word in session.run(["xdotool", "getmouselocation"]).stdout.split())
    return int(words.get("x", -1)), int(words.get("y", -1))


def point_onto_x11(session, hands, x, y):
    """The pointer onto an X11 window at x, y, once Xwayland has seen it arrive (a compositor may take
    a virtual device's first motion late): moved again until it has."""
    for _ in range(3):
        hands.do(f"move {x} {y}")
        try:
            return wait_for(lambda: xwayland_pointer(session) == (x, y), timeout=2, what="the pointer over the window")
        except AssertionError:
            continue
    raise AssertionError(f"Xwayland never saw the pointer at {x}, {y}; it has it at {xwayland_pointer(session)}")


class WaylandPanel:
    compositor = None
    desktop = None

    def helper(self, session, path):
        copied = shutil.copy(path, os.path.join(session.root, "bin"))
        os.chmod(copied, 0o755)
        return copied

    def hands(self, session):
        if self.compositor == "sway":
            return Hands(session, [self.helper(session, SWAY_POINTER), str(session.width), str(session.height)])
        if self.compositor == "kwin":
            # One fake-input device for the whole test: KWin loses what a device sends just after it came.
            return Hands(session, [self.helper(session, KWIN_INPUT), "hands"])
        return Hands(session, [SYSTEM_PYTHON, self.helper(session, os.path.join(HERE, "mutter_input.py"))])

    def native_window(self, session, hands):
        """The GTK 4 window the user works in, in front; on mutter the first key gives the seat a keyboard."""
        window = session.spawn([SYSTEM_PYTHON, self.helper(session, os.path.join(HERE, "native_window.py"))],
                               stdout=subprocess.PIPE, text=True)
        if window.stdout.readline().strip() != "ready":
            raise AssertionError("the native window did not show")
        if self.compositor == "mutter":
            hands.do("key 42")  # Shift
        return window

    def copy(self, session, text, native=True):
        """A native copy by wl-copy (on mutter, which offers no data-control, it takes the keyboard
        focus for a moment); `native` False on mutter: by an X11 program, which needs no focus."""
        if native or self.compositor != "mutter":
            session.wl_copy(text)
        else:
            session.copy(text)

    def start(self, session, extra_env=None, tray=True):
        """Clipmara, with a tray host on the bus as every desktop of the issue had (so no menu window
        opens at start)."""
        if tray:
            watcher = session.spawn([SYSTEM_PYTHON, self.helper(session, os.path.join(HERE, "sni_watcher.py"))],
                                    stdout=subprocess.PIPE, text=True)
            if watcher.stdout.readline().strip() != "ready":
                raise AssertionError("the tray host did not start")
        env = dict(extra_env or {}, XDG_CURRENT_DESKTOP=self.desktop)
        return session.start(extra_env=env)

    def requirements(self):
        missing = unavailable(self.compositor) or gtk_missing()
        if not missing and self.compositor == "sway" and not (SWAY_POINTER and os.path.exists(SWAY_POINTER)):
            missing = "the virtual pointer helper is not built"
        if not missing and self.compositor == "kwin" and not (KWIN_INPUT and os.path.exists(KWIN_INPUT)):
            missing = "the fake-input helper is not built"
        if missing:
            self.skipTest(missing)

    def test_after_a_click_on_a_panel_button_the_next_panel_goes_on_time(self):
        self.requirements()
        with WaylandSession(compositor=self.compositor) as session:
            stub = xdg_open_stub(session, 0)
            session._own(session.root)
            self.start(session, {"PATH": stub + os.pathsep + session.env["PATH"]})
            hands = self.hands(session)
            self.native_window(session, hands)
            hands.do("move 200 300")

            # The first panel's button, clicked: its action runs (the first click counts).
            self.copy(session, "first@example.org", native=False)
            x, y, width, height = card(wait_for(lambda: panel_frame(session), what="the first panel"))
            point_onto_x11(session, hands, x + width // 2, y + height - 12 - 25)
            hands.do("click")
            wait_for(lambda: opened_links(session) == ["mailto:first@example.org"], what="the mail action")
            wait_for(lambda: panel_frame(session) is None, timeout=3, what="the panel to go after its action")
            entry = wait_for(lambda: (lambda h: h[-1] if h and h[-1].get("isIntentFulfilled") else None)(session.history()),
                             what="the entry fulfilled")
            self.assertEqual(entry["action"], "Compose Email")

            # The pointer goes back to the user's window; Xwayland still has it over the button.
            hands.do("move 200 300")
            self.copy(session, "second@example.org", native=False)
            session.wait_for_history(2)
            wait_for(lambda: panel_frame(session), what="the second panel")
            # Its five seconds and its fade, with room for a slow machine; never held by a stale arrival.
            wait_for(lambda: panel_frame(session) is None, timeout=5 + FADE + 1.5, what="the second panel to go on time")

    @unittest.skipUnless(TYPE_HELPER and os.path.exists(TYPE_HELPER), "the X11 editor is not built")
    def test_a_copy_after_an_x11_window_was_activated_shows_a_panel(self):
        self.requirements()
        with WaylandSession(compositor=self.compositor) as session:
            self.start(session)
            hands = self.hands(session)
            self.native_window(session, hands)
            self.copy(session, "https://example.org/native-first")
            wait_for(lambda: panel_frame(session), what="the panel over the native window")

            # The X11 editor, raised and activated, the pointer resting on it.
            editor_file = os.path.join(session.root, "typed.txt")
            for path in (editor_file, editor_file + ".events"):
                open(path, "w").close()
                os.chmod(path, 0o666)
            session.env["QT_QPA_PLATFORM"] = "xcb"
            try:
                editor = session.spawn([self.helper(session, TYPE_HELPER), editor_file], stdout=subprocess.PIPE, text=True)
            finally:
                del session.env["QT_QPA_PLATFORM"]
            self.assertEqual(editor.stdout.readline().strip(), "ready")
            window = wait_for(lambda: session.run(["xdotool", "search", "--onlyvisible", "--name", "^clipmara-typing$"])
                              .stdout.split(), what="the X11 editor")[0]

            def active():
                """The X11 editor active; activated again until it is (a tiling compositor may still be
                placing it, and sway's focus follows the pointer)."""
                if session.run(["xdotool", "getactivewindow"]).stdout.strip() == window:
                    return True
                session.run(["xdotool", "windowactivate", window], timeout=10)
                return False
            wait_for(active, what="the X11 editor to be active")
            geometry = dict(line.split("=", 1) for line in
                            session.run(["xdotool", "getwindowgeometry", "--shell", window]).stdout.split())
            hands.do("move %d %d" % (int(geometry["X"]) + 40, int(geometry["Y"]) + 10))
            wait_for(active, what="the X11 editor to stay active with the pointer on it")
            # The activation closed the first panel.
            wait_for(lambda: panel_frame(session) is None, timeout=3, what="the first panel to go on the activation")

            # On mutter wl-copy needs the keyboard focus for a moment, which mutter does not always hand
            # a newcomer while an X11 window has it: there an X11 program copies.
            self.copy(session, "https://example.org/x11-active", native=False)
            session.wait_for_history(2)
            wait_for(lambda: panel_frame(session), timeout=6, interval=0.03, what="a panel for the copy")


NO_SWAY = unavailable("sway")


@unittest.skipIf(NO_SWAY, f"no headless sway session: {NO_SWAY}")
class SwayPanelTest(WaylandPanel, unittest.TestCase):
    compositor = "sway"
    desktop = "sway"

    def grim(self, session, name):
        os.makedirs(ARTIFACTS, exist_ok=True)
        inside = os.path.join(session.root, name + ".png")
        session.run(["grim", inside], timeout=10)
        path = os.path.join(ARTIFACTS, name + ".png")
        shutil.copy(inside, path)
        return path

    @unittest.skipUnless(shutil.which("waybar") and shutil.which("grim"), "waybar or grim is not installed")
    def test_with_waybar_the_panel_keeps_clear_of_the_bar_and_the_menu_opens_beside_the_icon(self):
        self.requirements()
        with WaylandSession(compositor="sway") as session:
            for name, content in (("waybar.json", json.dumps(WAYBAR)), ("waybar.css", WAYBAR_STYLE)):
                with open(os.path.join(session.root, name), "w") as file:
                    file.write(content)
            session._own(session.root)
            root = session.root
            session.run(["swaymsg", "exec", f"waybar -c {root}/waybar.json -s {root}/waybar.css"], timeout=10)

            def bar_bottom():
                workspaces = json.loads(session.run(["swaymsg", "-t", "get_workspaces", "-r"]).stdout or "[]")
                top = [w["rect"]["y"] for w in workspaces if w.get("visible")]
                return top[0] if top and top[0] > 0 else None
            bar = wait_for(bar_bottom, timeout=20, what="waybar to take its band")
            self.start(session, tray=False)
            hands = self.hands(session)
            self.native_window(session, hands)
            hands.do("move 300 400")

            self.copy(session, "https://example.org/waybar")
            x, y, width, height = card(wait_for(lambda: panel_frame(session), what="the panel"))
            self.assertGreaterEqual(y, bar, "the panel is over the bar")
            # The fixed place: the bottom right of the workspace, off every window's title bar.
            self.assertLess(session.width - (x + width), 40)
            self.assertLess(session.height - (y + height), 40)

            # The tray icon: the rightmost thing drawn on the bar.
            shot = self.grim(session, "e2e-sway-waybar-panel")
            row = subprocess.run(["convert", shot, "-crop", f"{session.width}x1+0+{bar // 2}", "-depth", "8", "rgb:-"],
                                 capture_output=True, check=True).stdout
            background = row[0:3]
            icon_x = next(px for px in range(session.width - 1, 0, -1) if abs(row[3 * px] - background[0]) +
                          abs(row[3 * px + 1] - background[1]) + abs(row[3 * px + 2] - background[2]) > 60)
            wait_for(lambda: panel_frame(session) is None, timeout=9, what="the panel to go")
            hands.do(f"move {icon_x - 6} {bar // 2}")
            hands.do("click")
            menu = wait_for(lambda: session.window_named("Clipmara"), what="the menu window")

            def menu_frame():
                info = session.run(["xwininfo", "-id", menu]).stdout
                values = {k.strip(): v.strip() for k, _, v in (line.partition(":") for line in info.splitlines())}
                frame = (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                         int(values["Width"]), int(values["Height"]))
                # Beside the icon: right below the bar, its right part under the icon.
                return frame if bar <= frame[1] <= bar + 12 and frame[0] <= icon_x <= frame[0] + frame[2] + 8 else None
            wait_for(menu_frame, timeout=5, what="the menu window beside the icon")
            self.grim(session, "e2e-sway-waybar-menu")


NO_KWIN = unavailable("kwin")


@unittest.skipIf(NO_KWIN, f"no headless KWin session: {NO_KWIN}")
class KWinPanelTest(WaylandPanel, unittest.TestCase):
    compositor = "kwin"
    desktop = "KDE"


NO_MUTTER = unavailable("mutter")


@unittest.skipIf(NO_MUTTER, f"no headless mutter session: {NO_MUTTER}")
class MutterPanelTest(WaylandPanel, unittest.TestCase):
    compositor = "mutter"
    desktop = "GNOME"


if __name__ == "__main__":
    unittest.main()
