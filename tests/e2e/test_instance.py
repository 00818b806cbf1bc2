"""One instance per session, the scripting interface, start without a display and clean ends."""

import os
import signal
import subprocess
import unittest

from harness import BINARY, Desktop, needs_binary, wait_for
from test_menu import tray_icon, with_tray


@needs_binary
class InstanceTest(unittest.TestCase):
    def test_a_second_start_asks_the_first_to_show_itself_and_exits(self):
        with Desktop() as desktop:
            first = desktop.start()
            second = desktop.start(banner=False)
            self.assertEqual(second.process.wait(15), 0)
            self.assertNotIn("━", second.stdout())
            self.assertIn("already running", second.stderr())
            self.assertIsNone(first.process.poll())
            desktop.copy("https://example.org/still-served")
            self.assertEqual(desktop.wait_for_history(1)[0]["detectedType"], "URL")

    def test_history_and_menu_named_on_the_command_line_open_at_start_and_in_the_running_one(self):
        history, menu = "Clipmara Clipboard History", "Clipmara"
        for bus in (True, False):
            with self.subTest(bus=bus), Desktop(bus=bus) as desktop:
                with_tray(desktop)
                first = desktop.start(arguments=["--history"])
                tray_icon(desktop)
                wait_for(lambda: desktop.window_named(history), what="the history window at start")
                self.assertIsNone(desktop.window_named(menu))
                asked = desktop.start(banner=False, arguments=["--menu"])
                self.assertEqual(asked.process.wait(15), 0)
                wait_for(lambda: desktop.window_named(menu), what="the menu window")
                self.assertIsNone(first.process.poll())

    def test_without_a_session_bus_a_lock_file_keeps_one_instance(self):
        with Desktop(bus=False) as desktop:
            first = desktop.start()
            second = desktop.start(banner=False)
            self.assertEqual(second.process.wait(15), 0)
            self.assertIsNone(first.process.poll())

    def test_the_mode_property_switches_modes_and_refuses_anything_else(self):
        with Desktop() as desktop:
            desktop.start()
            self.assertEqual(desktop.get_mode(), "(<'cuewise'>,)")
            refused = desktop.set_mode("PlainText")
            self.assertNotEqual(refused.returncode, 0)
            self.assertIn("InvalidArgs", refused.stderr)
            self.assertEqual(desktop.get_mode(), "(<'cuewise'>,)")
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            self.assertEqual(desktop.get_mode(), "(<'plainText'>,)")
            desktop.copy("  spaced   out  ")
            wait_for(lambda: desktop.clipboard_text() == "spaced out", what="the write-back")

    def test_quit_over_the_bus_and_sigterm_end_cleanly_with_a_whole_history(self):
        with Desktop() as desktop:
            for ending in ("Quit", signal.SIGTERM, signal.SIGINT):
                app = desktop.start()
                count = len(desktop.history()) + 1
                desktop.copy(f"copy before {ending}")
                desktop.wait_for_history(count)
                if ending == "Quit":
                    self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.Quit").returncode, 0)
                    self.assertEqual(app.process.wait(10), 0)
                else:
                    self.assertEqual(app.stop(ending), 0)
                self.assertEqual(len(desktop.history()), count)

    def test_a_second_session_on_the_same_home_keeps_every_copy_and_takes_over_when_the_first_ends(self):
        for ending in (signal.SIGKILL, signal.SIGTERM):
            with self.subTest(ending=ending), Desktop() as first_session, Desktop(home_of=first_session) as second_session:
                first = first_session.start()
                first_session.copy("the first's")
                first_session.wait_for_history(1)
                second = second_session.start()
                wait_for(lambda: "another instance" in second.stderr(), what="the second to leave the history to the first")
                copies = [f"the second's {index}" for index in range(4)]
                for copy in copies:
                    second_session.wait_served(second_session.copy(copy))
                # On disk at once, in the second's own journal.
                wait_for(lambda: [e["text"] for e in second_session.history()] == ["the first's"] + copies,
                         what="the second's copies on disk")
                self.assertEqual(first.stop(ending), -signal.SIGKILL if ending == signal.SIGKILL else 0)
                # Taken over within seconds, without a further copy: everything in the file itself.
                wait_for(lambda: [e["text"] for e in second_session.history_file_only()] == ["the first's"] + copies,
                         timeout=10, what="the second's copies folded into the history file")
                self.assertIn("is free", second.stderr())
                second.stop(signal.SIGKILL)
                self.assertEqual([e["text"] for e in second_session.history()], ["the first's"] + copies)

    def test_without_a_display_it_says_so_in_one_line_and_exits_with_1(self):
        env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        result = subprocess.run([BINARY], env=env, capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)
        self.assertIn("display", result.stderr)
        result = subprocess.run([BINARY], env=dict(env, DISPLAY=":9999"), capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)


if __name__ == "__main__":
    unittest.main()
