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


class Editor:
    """The project's own typing window, focused: what it shows, and every key and click it received."""

    def __init__(self, desktop, resource_name=None):
        """`resource_name`: the WM_CLASS instance name the window gives (say "xterm")."""
        self.desktop = desktop
        self.file = os.path.join(desktop.root, "typed.txt")
        env = dict(desktop.env, RESOURCE_NAME=resource_name) if resource_name else desktop.env
        helper = desktop.spawn([TYPE_HELPER, self.file], stdout=subprocess.PIPE, text=True, env=env)
        if helper.stdout.readline().strip() != "ready":
            raise RuntimeError("the typing helper did not start")
        self.window = wait_for(lambda: desktop.run(["xdotool", "search", "--onlyvisible", "--name", "^clipmara-typing$"])
                               .stdout.split(), what="the typing window")[0]
        desktop.run(["xdotool", "windowactivate", "--sync", self.window])
        wait_for(lambda: active_window(desktop) == self.window, what="the typing window to be active")

    def text(self):
        try:
            with open(self.file, encoding="utf-8") as file:
                return file.read()
        except FileNotFoundError:
            return ""

    def events(self):
        try:
            with open(self.file + ".events", encoding="utf-8") as file:
                return file.read().splitlines()
        except FileNotFoundError:
            return []

    def type_text(self, text, expected):
        self.desktop.run(["xdotool", "type", "--delay", "20", text])
        wait_for(lambda: self.text() == expected, what=f"the typed text {expected!r}, have {self.text()!r}")


@needs_binary
class PanelTest(unittest.TestCase):
    @unittest.skipUnless(TYPE_HELPER and os.path.exists(TYPE_HELPER), "the typing helper is not built")
    def test_keys_typed_before_while_and_after_the_panel_all_reach_the_other_window(self):
        with Desktop() as desktop:
            # A tray, so no menu window opens at start and takes the focus from the typing window.
            with_tray(desktop)
            wait_for(lambda: desktop.run(["xdotool", "search", "--class", "trayer"]).returncode == 0, what="the tray")
            desktop.start()
            editor = Editor(desktop)
            editor.type_text("before ", "before ")
            desktop.run(["xdotool", "mousemove", "300", "300"])
            desktop.copy(REPOSITORY)
            wait_for(lambda: panel_window(desktop), what="the panel")
            desktop.screenshot("e2e-panel-over-typing-window")
            # Typing goes on: the first key closes the panel and arrives, as do all after it.
            editor.type_text("while ", "before while ")
            wait_for(lambda: panel_window(desktop) is None, timeout=3, what="the panel to go on a key")
            self.assertEqual(active_window(desktop), editor.window)
            desktop.run(["xdotool", "mousemove", "300", "300"])
            desktop.copy(REPOSITORY + "/issues")
            # Nothing touched it: it goes by itself after five seconds.
            wait_for(lambda: panel_window(desktop), what="the second panel")
            wait_for(lambda: panel_window(desktop) is None, timeout=15, what="the panel to go by itself")
            editor.type_text(" after", "before while  after")
            self.assertEqual(active_window(desktop), editor.window)

    @unittest.skipUnless(TYPE_HELPER and os.path.exists(TYPE_HELPER), "the typing helper is not built")
    def test_escape_is_the_panels_while_other_keys_and_clicks_close_it_and_still_arrive(self):
        with Desktop() as desktop:
            with_tray(desktop)
            wait_for(lambda: desktop.run(["xdotool", "search", "--class", "trayer"]).returncode == 0, what="the tray")
            path = xdg_open_stub(desktop, 0) + os.pathsep + desktop.env.get("PATH", "/usr/bin:/bin")
            desktop.start(extra_env={"PATH": path})
            editor = Editor(desktop)

            def show_panel(text):
                desktop.run(["xdotool", "mousemove", "300", "300"])
                desktop.copy(text)
                panel = wait_for(lambda: panel_window(desktop), what=f"the panel for {text}")
                return panel

            # Escape closes the panel and never reaches the editor; the next key does.
            show_panel("first@example.org")
            desktop.run(["xdotool", "key", "Escape"])
            wait_for(lambda: panel_window(desktop) is None, timeout=3, what="the panel to go on Escape")
            editor.type_text("b", "b")
            self.assertEqual(editor.events(), ["key B"])
            # With no panel, Escape is the editor's again.
            desktop.run(["xdotool", "key", "Escape"])
            wait_for(lambda: editor.events()[-1:] == ["key Esc"], what="Escape in the editor")

            # Any other key closes it and arrives unchanged.
            show_panel("second@example.org")
            editor.type_text("a", "ba")
            wait_for(lambda: panel_window(desktop) is None, timeout=3, what="the panel to go on a key")

            # A click elsewhere, even in the window the user works in, closes it and arrives.
            show_panel("third@example.org")
            clicks = editor.events().count("click 1")
            _, _, width, height = geometry(desktop, editor.window)
            desktop.run(["xdotool", "mousemove", "--window", editor.window, str(width // 2), str(height // 2), "click", "1"])
            wait_for(lambda: panel_window(desktop) is None, timeout=3, what="the panel to go on a click elsewhere")
            wait_for(lambda: editor.events().count("click 1") == clicks + 1, what="the click in the editor")

            # The pointer on the panel gives it Return: its one action runs, the editor gets nothing.
            panel = show_panel("fourth@example.org")
            px, py, pwidth, pheight = card_of(desktop, panel)
            # Onto its one button; once the button lights up, Clipmara has seen the pointer arrive.
            bx, by = px + pwidth // 2, py + pheight - 12 - 25
            unlit = pixel(desktop.settled_screenshot("e2e-panel-before-pointer"), bx, by)
            desktop.run(["xdotool", "mousemove", str(bx), str(by)])
            wait_for(lambda: pixel(desktop.screenshot("e2e-panel-pointer-on-it"), bx, by) != unlit,
                     what="the button under the pointer to light up")
            before = editor.events()
            desktop.run(["xdotool", "key", "Return"])
            wait_for(lambda: opened_links(desktop) == ["mailto:fourth@example.org"], what="the mail action")
            wait_for(lambda: panel_window(desktop) is None, timeout=3, what="the panel to go after its action")
            editor.type_text("c", "bac")
            self.assertEqual(editor.events()[len(before):], ["key C"])
            self.assertEqual(active_window(desktop), editor.window)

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
