"""The history window used from the keyboard while the project's own editor was the window in use:
a search and Return put the first match on the clipboard; Shift+Return pastes the chosen entry into
the editor."""

import os
import unittest

from harness import Desktop, needs_binary, wait_for
from test_menu import tray_icon, visible_window, with_tray
from test_panel import TYPE_HELPER, Editor, active_window

HISTORY = "^Clipmara Clipboard History$"


def visible(desktop, name):
    found = desktop.run(["xdotool", "search", "--onlyvisible", "--name", name])
    ids = found.stdout.split()
    return ids[0] if found.returncode == 0 and ids else None


@needs_binary
@unittest.skipUnless(TYPE_HELPER and os.path.exists(TYPE_HELPER), "the typing helper is not built")
class HistoryKeysTest(unittest.TestCase):
    def open_history(self, desktop):
        self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.ShowHistory").returncode, 0)
        window = wait_for(lambda: visible(desktop, HISTORY), what="the history window")
        wait_for(lambda: active_window(desktop) == window, what="the history window to take the focus")
        return window

    def test_return_copies_the_first_match_and_shift_return_pastes_into_the_editor(self):
        with Desktop() as desktop:
            # A tray, so no menu window opens at start.
            with_tray(desktop)
            wait_for(lambda: desktop.run(["xdotool", "search", "--class", "trayer"]).returncode == 0, what="the tray")
            desktop.start()
            desktop.set_mode("plainText")
            wait_for(lambda: "plainText" in desktop.get_mode(), what="plain-text mode")
            for index, text in enumerate(("an orange", "apple pie", "apple juice", "banana")):
                desktop.copy(text)
                desktop.wait_for_history(index + 1)
            editor = Editor(desktop)

            self.open_history(desktop)
            # The newest match comes first.
            desktop.run(["xdotool", "type", "--delay", "40", "apple"])
            desktop.run(["xdotool", "key", "Return"])
            wait_for(lambda: not visible(desktop, HISTORY), what="Return to close the window")
            wait_for(lambda: desktop.clipboard_text() == "apple juice", what="the first match on the clipboard")
            self.assertEqual(editor.text(), "")

            desktop.run(["xdotool", "windowactivate", "--sync", editor.window])
            wait_for(lambda: active_window(desktop) == editor.window, what="the editor to be active again")
            window = self.open_history(desktop)
            desktop.run(["xdotool", "type", "--delay", "40", "pie"])
            desktop.run(["xdotool", "key", "shift+Return"])
            wait_for(lambda: editor.text() == "apple pie", what=f"the paste in the editor, have {editor.text()!r}")
            self.assertFalse(visible(desktop, HISTORY))
            self.assertEqual(active_window(desktop), editor.window)
            self.assertNotEqual(active_window(desktop), window)
            self.assertEqual(desktop.clipboard_text(), "apple pie")

            # Opened from Clipmara's own menu, it still pastes where the user was typing.
            icon = tray_icon(desktop)
            desktop.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "1"])
            visible_window(desktop, "^Clipmara$")
            # From the bottom of the menu: Quit, About, Help, then the history.
            desktop.run(["xdotool", "key", "--delay", "60", "Up", "Up", "Up", "Up", "Return"])
            window = wait_for(lambda: visible(desktop, HISTORY), what="the history window from the menu")
            wait_for(lambda: active_window(desktop) == window, what="the history window to take the focus")
            desktop.run(["xdotool", "type", "--delay", "40", "orange"])
            desktop.run(["xdotool", "key", "shift+Return"])
            wait_for(lambda: editor.text() == "apple piean orange", what=f"the second paste, have {editor.text()!r}")
            self.assertEqual(active_window(desktop), editor.window)
            self.assertIn("key Ctrl+V", editor.events())

    def test_a_terminal_gets_ctrl_shift_v(self):
        with Desktop() as desktop:
            with_tray(desktop)
            wait_for(lambda: desktop.run(["xdotool", "search", "--class", "trayer"]).returncode == 0, what="the tray")
            desktop.start()
            desktop.set_mode("plainText")
            wait_for(lambda: "plainText" in desktop.get_mode(), what="plain-text mode")
            desktop.copy("ls -l")
            desktop.wait_for_history(1)
            terminal = Editor(desktop, resource_name="xterm")
            self.open_history(desktop)
            desktop.run(["xdotool", "key", "shift+Return"])
            wait_for(lambda: "key Ctrl+Shift+V" in terminal.events(), what=f"the terminal's paste keys, have {terminal.events()}")
            self.assertNotIn("key Ctrl+V", terminal.events())
            self.assertEqual(active_window(desktop), terminal.window)


if __name__ == "__main__":
    unittest.main()
