"""The history window opened from the keyboard while another program has the focus, and driven by
keys alone; a shortcut another program holds is said, once."""

import os
import subprocess
import unittest

from harness import Desktop, needs_binary, wait_for

TYPE_HELPER = os.environ.get("CLIPMARA_TYPE_HELPER", "")
HISTORY = "Clipmara Clipboard History"


def visible(desktop, name):
    found = desktop.run(["xdotool", "search", "--onlyvisible", "--name", name])
    ids = found.stdout.split()
    return ids[0] if found.returncode == 0 and ids else None


def active_window(desktop):
    return desktop.run(["xdotool", "getactivewindow"]).stdout.strip()


def keys(desktop, *names):
    desktop.run(["xdotool", "key", "--delay", "60", *names])


@needs_binary
@unittest.skipUnless(TYPE_HELPER and os.path.exists(TYPE_HELPER), "the typing helper is not built")
class ShortcutTest(unittest.TestCase):
    def focused_editor(self, desktop):
        helper = desktop.spawn([TYPE_HELPER, os.path.join(desktop.root, "typed.txt")], stdout=subprocess.PIPE, text=True)
        self.assertEqual(helper.stdout.readline().strip(), "ready")
        editor = wait_for(lambda: visible(desktop, "^clipmara-typing$"), what="the typing window")
        desktop.run(["xdotool", "windowactivate", "--sync", editor])
        wait_for(lambda: active_window(desktop) == editor, what="the typing window to be active")
        return editor

    def test_ctrl_alt_v_opens_the_history_and_keys_copy_delete_and_close(self):
        with Desktop() as desktop:
            desktop.write_settings(historyShortcut="Ctrl+Alt+V")
            app = desktop.start()
            desktop.set_mode("plainText")
            wait_for(lambda: "plainText" in desktop.get_mode(), what="plain-text mode")
            for index, text in enumerate(("oldest entry", "middle entry", "newest entry")):
                desktop.copy(text)
                desktop.wait_for_history(index + 1)
            editor = self.focused_editor(desktop)

            # Num Lock on must not matter.
            keys(desktop, "Num_Lock")
            keys(desktop, "ctrl+alt+v")
            window = wait_for(lambda: visible(desktop, HISTORY), what="the history window")
            wait_for(lambda: active_window(desktop) == window, what="the history window to take the focus")
            desktop.screenshot("e2e-history-by-shortcut", window)
            # Down leaves the search for the list (newest first), Down again, Return copies and closes.
            keys(desktop, "Down", "Down", "Return")
            wait_for(lambda: not visible(desktop, HISTORY), what="the history window to close")
            wait_for(lambda: desktop.clipboard_text() == "middle entry", what="the chosen entry on the clipboard")
            keys(desktop, "Num_Lock")

            desktop.run(["xdotool", "windowactivate", "--sync", editor])
            wait_for(lambda: active_window(desktop) == editor, what="the typing window to be active")
            keys(desktop, "ctrl+alt+v")
            window = wait_for(lambda: visible(desktop, HISTORY), what="the history window again")
            wait_for(lambda: active_window(desktop) == window, what="the history window to take the focus again")
            count = len(desktop.history())
            keys(desktop, "Down", "Delete")
            wait_for(lambda: len(desktop.history()) == count - 1, what="the deleted entry")
            keys(desktop, "Escape")
            wait_for(lambda: not visible(desktop, HISTORY), what="Escape to close the window")
            self.assertNotIn("shortcut", app.stderr())

    def test_a_shortcut_held_by_another_program_is_said_once(self):
        with Desktop() as desktop:
            first = desktop.start()
            other_runtime = os.path.join(desktop.root, "other-runtime")
            os.makedirs(other_runtime, mode=0o700)
            # A second, separate Clipmara on the same display: no shared bus, a lock of its own.
            second = desktop.start(extra_env={"DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent",
                                              "XDG_RUNTIME_DIR": other_runtime,
                                              "XDG_CONFIG_HOME": os.path.join(desktop.root, "other-config"),
                                              "XDG_DATA_HOME": os.path.join(desktop.root, "other-data")})
            wait_for(lambda: "shortcut" in second.stderr(), what="the second instance to say the keys are taken")
            self.assertEqual(second.stderr().count("Ctrl+Alt+V is taken by another program"), 1, second.stderr())
            self.assertNotIn("shortcut", first.stderr())
            # The first one still has it.
            keys(desktop, "ctrl+alt+v")
            wait_for(lambda: visible(desktop, HISTORY), what="the history window of the first instance")


if __name__ == "__main__":
    unittest.main()
