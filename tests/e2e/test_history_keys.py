"""The history window used from the keyboard while the project's own editor was the window in use:
a search and Shift+Return put the first match on the clipboard; Return, Alt+digit and Ctrl+Return
paste into the editor; a pinned entry survives Clear All and a restart; a copy-back makes no new row
when the setting says so, and one when it does not."""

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

    def test_shift_return_copies_the_first_match_and_return_pastes_into_the_editor(self):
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
            desktop.run(["xdotool", "key", "shift+Return"])
            wait_for(lambda: not visible(desktop, HISTORY), what="Shift+Return to close the window")
            wait_for(lambda: desktop.clipboard_text() == "apple juice", what="the first match on the clipboard")
            self.assertEqual(editor.text(), "")

            desktop.run(["xdotool", "windowactivate", "--sync", editor.window])
            wait_for(lambda: active_window(desktop) == editor.window, what="the editor to be active again")
            window = self.open_history(desktop)
            desktop.run(["xdotool", "type", "--delay", "40", "pie"])
            desktop.run(["xdotool", "key", "Return"])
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
            desktop.run(["xdotool", "key", "Return"])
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
            desktop.run(["xdotool", "key", "Return"])
            wait_for(lambda: "key Ctrl+Shift+V" in terminal.events(), what=f"the terminal's paste keys, have {terminal.events()}")
            self.assertNotIn("key Ctrl+V", terminal.events())
            self.assertEqual(active_window(desktop), terminal.window)

    def start_with_entries(self, desktop, texts, **settings):
        with_tray(desktop)
        wait_for(lambda: desktop.run(["xdotool", "search", "--class", "trayer"]).returncode == 0, what="the tray")
        if settings:
            desktop.write_settings(**settings)
        app = desktop.start()
        # Cuewise mode with words it recognises as nothing: no panel, no rewrite racing the paste.
        for index, text in enumerate(texts):
            desktop.copy(text)
            desktop.wait_for_history(index + 1)
        return app

    def test_return_alt_digit_and_ctrl_return_paste_what_they_say(self):
        with Desktop() as desktop:
            self.start_with_entries(desktop, ("alpha one", "bravo two", "  charlie   three  ", "delta four"))
            editor = Editor(desktop)

            def again():
                desktop.run(["xdotool", "windowactivate", "--sync", editor.window])
                wait_for(lambda: active_window(desktop) == editor.window, what="the editor to be active again")
                return self.open_history(desktop)

            self.open_history(desktop)
            desktop.run(["xdotool", "type", "--delay", "40", "bravo"])
            desktop.run(["xdotool", "key", "Return"])
            wait_for(lambda: editor.text() == "bravo two", what=f"Return's paste, have {editor.text()!r}")
            self.assertFalse(visible(desktop, HISTORY))
            # The copy-back is recorded as a new copy, as by default.
            desktop.wait_for_history(5)

            # Newest first: bravo two (copied back), delta four, then the third row.
            again()
            desktop.run(["xdotool", "key", "alt+3"])
            wait_for(lambda: editor.text() == "bravo two  charlie   three  ",
                     what=f"Alt+3's paste, have {editor.text()!r}")
            self.assertFalse(visible(desktop, HISTORY))
            desktop.wait_for_history(6)

            again()
            desktop.run(["xdotool", "type", "--delay", "40", "charlie"])
            desktop.run(["xdotool", "key", "ctrl+Return"])
            wait_for(lambda: editor.text() == "bravo two  charlie   three  charlie three",
                     what=f"Ctrl+Return's plain paste, have {editor.text()!r}")
            self.assertEqual(desktop.clipboard_text(), "charlie three")

            # Shift+Return copies only.
            again()
            desktop.run(["xdotool", "type", "--delay", "40", "alpha"])
            desktop.run(["xdotool", "key", "shift+Return"])
            wait_for(lambda: desktop.clipboard_text() == "alpha one", what="the copy")
            wait_for(lambda: not visible(desktop, HISTORY), what="Shift+Return to close the window")
            self.assertEqual(editor.text(), "bravo two  charlie   three  charlie three")
            self.assertEqual(editor.events().count("key Ctrl+V"), 3)

    def test_a_pinned_entry_survives_clear_all_and_a_restart(self):
        with Desktop() as desktop:
            app = self.start_with_entries(desktop, ("keep this one", "let this go", "and this"))
            window = self.open_history(desktop)
            desktop.run(["xdotool", "type", "--delay", "40", "keep"])
            desktop.run(["xdotool", "key", "ctrl+p"])
            wait_for(lambda: [e["text"] for e in desktop.history() if e.get("isPinned") is True] == ["keep this one"],
                     what="the pin in the journal")
            # Clear All, at the window's bottom left, then its question's Clear All button.
            desktop.run(["xdotool", "key", "ctrl+a", "BackSpace"])
            height = int(desktop.run(["xdotool", "getwindowgeometry", "--shell", window]).stdout
                         .split("HEIGHT=")[1].split()[0])
            desktop.run(["xdotool", "mousemove", "--window", window, "40", str(height - 18), "click", "1"])
            question = wait_for(lambda: next((w for w in desktop.run(["xdotool", "search", "--onlyvisible", "--name",
                                                                      "^Clipmara$"]).stdout.split()), None),
                                what="the Clear All question")
            wait_for(lambda: active_window(desktop) == question, what="the question to be active")
            desktop.settled_screenshot("history-clear-all-with-pins", question, timeout=20)
            # From Cancel, the default, to Clear All.
            desktop.run(["xdotool", "key", "--delay", "80", "Tab", "space"])
            wait_for(lambda: [e["text"] for e in desktop.history()] == ["keep this one"],
                     what=f"only the pinned entry left, have {[e['text'] for e in desktop.history()]}")

            app.stop()
            self.assertEqual([(e["text"], e.get("isPinned")) for e in desktop.history_file_only()],
                             [("keep this one", True)])
            desktop.start()
            desktop.copy("after the restart")
            desktop.wait_for_history(2)
            self.assertEqual([(e["text"], e.get("isPinned") is True) for e in desktop.history()],
                             [("keep this one", True), ("after the restart", False)])

    def copy_back(self, desktop, search, expected_rows):
        self.open_history(desktop)
        desktop.run(["xdotool", "type", "--delay", "40", search])
        desktop.run(["xdotool", "key", "shift+Return"])
        wait_for(lambda: not visible(desktop, HISTORY), what="Shift+Return to close the window")
        return wait_for(lambda: (lambda h: h if len(h) == expected_rows and h[-1]["text"].startswith(search)
                                 else None)(desktop.history()),
                        what=f"{expected_rows} rows, the newest {search!r}, have {desktop.history()}")

    def test_with_the_setting_a_copy_back_moves_its_entry_up_and_makes_no_new_row(self):
        with Desktop() as desktop:
            self.start_with_entries(desktop, ("first words", "second words"), copyBackMovesEntry="true")
            before = desktop.history()
            after = self.copy_back(desktop, "first", 2)
            self.assertEqual([e["text"] for e in after], ["second words", "first words"])
            self.assertEqual(after[-1]["id"], before[0]["id"])
            self.assertGreater(after[-1]["timestamp"], before[1]["timestamp"])
            # The same text copied in another program is a copy of its own.
            desktop.copy("first words")
            desktop.wait_for_history(3)
        with Desktop() as desktop:
            self.start_with_entries(desktop, ("first words", "second words"))
            after = self.copy_back(desktop, "first", 3)
            self.assertEqual([e["text"] for e in after], ["first words", "second words", "first words"])


if __name__ == "__main__":
    unittest.main()
