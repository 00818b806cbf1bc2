"""The action panel beside the pointer, in the real application under Xvfb with a window manager:
it never takes the keyboard from the window the user types in, and its actions work."""

import os
import subprocess
import unittest

from harness import Desktop, needs_binary, opened_links, wait_for, xdg_open_stub
from test_menu import with_tray

TYPE_HELPER = os.environ.get("CLIPMARA_TYPE_HELPER", "")
SHADOW_LEFT, SHADOW_TOP, SHADOW_RIGHT, SHADOW_BOTTOM = 24, 16, 24, 32
REPOSITORY = "https://github.com/clipmara/clipmara"


def panel_window(desktop):
    """The panel's window id, or None while no panel is on screen."""
    found = desktop.run(["xdotool", "search", "--onlyvisible", "--name", "^Clipmara Action Panel$"])
    ids = found.stdout.split()
    return ids[0] if found.returncode == 0 and ids else None


def geometry(desktop, window):
    values = {}
    for line in desktop.run(["xdotool", "getwindowgeometry", "--shell", window]).stdout.splitlines():
        name, _, value = line.partition("=")
        values[name] = int(value) if value.lstrip("-").isdigit() else value
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def card_of(desktop, window):
    x, y, width, height = geometry(desktop, window)
    return x + SHADOW_LEFT, y + SHADOW_TOP, width - SHADOW_LEFT - SHADOW_RIGHT, height - SHADOW_TOP - SHADOW_BOTTOM


def pixel(path, x, y):
    raw = subprocess.run(["convert", path, "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    return tuple(raw[:3])


def active_window(desktop):
    return desktop.run(["xdotool", "getactivewindow"]).stdout.strip()


@needs_binary
class PanelTest(unittest.TestCase):
    @unittest.skipUnless(TYPE_HELPER and os.path.exists(TYPE_HELPER), "the typing helper is not built")
    def test_keys_typed_before_while_and_after_the_panel_all_reach_the_other_window(self):
        with Desktop() as desktop:
            # A tray, so no menu window opens at start and takes the focus from the typing window.
            with_tray(desktop)
            wait_for(lambda: desktop.run(["xdotool", "search", "--class", "trayer"]).returncode == 0, what="the tray")
            desktop.start()
            typed_file = os.path.join(desktop.root, "typed.txt")
            helper = desktop.spawn([TYPE_HELPER, typed_file], stdout=subprocess.PIPE, text=True)
            self.assertEqual(helper.stdout.readline().strip(), "ready")
            editor = wait_for(lambda: desktop.run(["xdotool", "search", "--onlyvisible", "--name", "^clipmara-typing$"])
                              .stdout.split(), what="the typing window")[0]
            desktop.run(["xdotool", "windowactivate", "--sync", editor])
            wait_for(lambda: active_window(desktop) == editor, what="the typing window to be active")

            def typed():
                try:
                    with open(typed_file, encoding="utf-8") as file:
                        return file.read()
                except FileNotFoundError:
                    return ""

            def type_text(text, expected):
                desktop.run(["xdotool", "type", "--delay", "20", text])
                wait_for(lambda: typed() == expected, what=f"the typed text {expected!r}, have {typed()!r}")

            type_text("before ", "before ")
            desktop.run(["xdotool", "mousemove", "300", "300"])
            desktop.copy(REPOSITORY)
            panel = wait_for(lambda: panel_window(desktop), what="the panel")
            type_text("while ", "before while ")
            # Escape typed into another program is that program's, and the panel stays.
            desktop.run(["xdotool", "key", "Escape"])
            type_text("x", "before while x")
            self.assertEqual(panel_window(desktop), panel)
            self.assertEqual(active_window(desktop), editor)
            desktop.screenshot("e2e-panel-over-typing-window")
            # Nothing touched it: it goes by itself after five seconds.
            wait_for(lambda: panel_window(desktop) is None, timeout=15, what="the panel to go by itself")
            type_text(" after", "before while x after")
            self.assertEqual(active_window(desktop), editor)

    @unittest.skipUnless(TYPE_HELPER and os.path.exists(TYPE_HELPER), "the typing helper is not built")
    def test_the_panel_goes_when_another_window_becomes_active(self):
        with Desktop() as desktop:
            desktop.start()
            windows = []
            for name in ("first", "second"):
                helper = desktop.spawn([TYPE_HELPER, os.path.join(desktop.root, name)], stdout=subprocess.PIPE, text=True)
                self.assertEqual(helper.stdout.readline().strip(), "ready")
                windows = wait_for(lambda: (lambda ids: ids if len(ids) > len(windows) else None)(
                    desktop.run(["xdotool", "search", "--onlyvisible", "--name", "^clipmara-typing$"]).stdout.split()),
                    what="the typing windows")
            desktop.run(["xdotool", "windowactivate", "--sync", windows[0]])
            desktop.copy(REPOSITORY)
            wait_for(lambda: panel_window(desktop), what="the panel")
            desktop.run(["xdotool", "windowactivate", "--sync", windows[1]])
            # Well before its five seconds are up.
            wait_for(lambda: panel_window(desktop) is None, timeout=3.5, what="the panel to go on activation")

    def test_a_clicked_action_runs_and_fulfils_the_history_entry(self):
        with Desktop() as desktop:
            desktop.start(extra_env={"PATH": xdg_open_stub(desktop, 0) + os.pathsep + desktop.env.get("PATH", "/usr/bin:/bin")})
            desktop.run(["xdotool", "mousemove", "300", "300"])
            desktop.copy(REPOSITORY)
            panel = wait_for(lambda: panel_window(desktop), what="the panel")
            x, y, width, height = card_of(desktop, panel)
            # Right of and below the pointer: 16 across, 8 down.
            self.assertEqual((x, y, width), (316, 308, 280))
            history = desktop.wait_for_history(1)
            self.assertEqual(history[-1]["detectedType"], "URL")
            self.assertFalse(history[-1].get("isIntentFulfilled", False))
            desktop.screenshot("e2e-panel-link")

            # The second of the two equal buttons in the bottom row: "Open Repo".
            button_width = (width - 2 * 16 - 8) / 2
            click_x = int(x + 16 + button_width + 8 + button_width / 2)
            click_y = int(y + height - 12 - 25)
            desktop.run(["xdotool", "mousemove", str(click_x), str(click_y), "click", "1"])
            entry = wait_for(lambda: (lambda h: h[-1] if h and h[-1].get("isIntentFulfilled") else None)(desktop.history()),
                             what="the entry to be fulfilled")
            self.assertEqual(entry["action"], "Open Repo")
            self.assertEqual(opened_links(desktop), [REPOSITORY])
            wait_for(lambda: panel_window(desktop) is None, what="the panel to go")

    def test_the_pointer_on_the_panel_holds_it_and_leaving_lets_it_go(self):
        with Desktop() as desktop:
            desktop.start()
            desktop.run(["xdotool", "mousemove", "300", "300"])
            desktop.copy(REPOSITORY)
            panel = wait_for(lambda: panel_window(desktop), what="the panel")
            x, y, width, height = card_of(desktop, panel)
            desktop.run(["xdotool", "mousemove", str(x + width // 2), str(y + 30)])
            # Well past its five seconds while the pointer rests on it.
            with self.assertRaises(AssertionError):
                wait_for(lambda: panel_window(desktop) is None, timeout=7, what="the panel to go")
            desktop.run(["xdotool", "mousemove", "20", "20"])
            wait_for(lambda: panel_window(desktop) is None, timeout=8, what="the panel to go after the pointer left")

    def test_corners_are_clean_without_a_compositor(self):
        with Desktop() as desktop:
            # A coloured desktop, so that black corners would show.
            desktop.run(["xsetroot", "-solid", "#5b7fa6"])
            desktop.start()
            desktop.run(["xdotool", "mousemove", "300", "300"])
            before = desktop.screenshot("e2e-panel-corners-before")
            desktop.copy(REPOSITORY)
            panel = wait_for(lambda: panel_window(desktop), what="the panel")
            after = desktop.settled_screenshot("e2e-panel-corners-openbox")
            x, y, width, height = card_of(desktop, panel)
            wx, wy, _, _ = geometry(desktop, panel)
            # Outside the rounded card, inside its square: what lay there before, never black.
            for px, py in ((x + 1, y + 1), (x + width - 2, y + 1), (x + 1, y + height - 2), (x + width - 2, y + height - 2),
                           (wx + 2, wy + 2)):
                self.assertEqual(pixel(after, px, py), pixel(before, px, py), (px, py))
            # The card itself is drawn.
            self.assertNotEqual(pixel(after, x + width // 2, y + 20), pixel(before, x + width // 2, y + 20))


if __name__ == "__main__":
    unittest.main()
