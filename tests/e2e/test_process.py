"""A well-behaved process: the command line, the platform it draws with, and signals it was told to
ignore."""

import os
import re
import signal
import subprocess
import unittest

from harness import BINARY, Desktop, needs_binary, wait_for

HISTORY_TITLE = "Clipmara Clipboard History"


@needs_binary
class ProcessTest(unittest.TestCase):
    def test_help_and_version_answer_without_touching_the_running_instance(self):
        with Desktop() as desktop:
            running = desktop.start()
            for option in ("--help", "-h"):
                result = desktop.run([BINARY, option], timeout=30)
                self.assertEqual(result.returncode, 0, option)
                self.assertTrue(result.stdout.startswith("Usage: clipmara"), result.stdout)
                for part in ("--version", "org.clipmara.Clipmara", "ShowHistory()", "Quit()", "Mode", "history.json",
                             "Clipmara.conf"):
                    self.assertIn(part, result.stdout)
                self.assertEqual(result.stderr, "")
            result = desktop.run([BINARY, "--version"], timeout=30)
            self.assertEqual(result.returncode, 0)
            self.assertRegex(result.stdout, r"^clipmara \d+\.\d+\.\d+\n$")
            for wrong in ("--bogus", "history", "--help=yes"):
                result = desktop.run([BINARY, wrong], timeout=30)
                self.assertEqual(result.returncode, 2, wrong)
                self.assertEqual(result.stdout, "")
                self.assertIn(f"unknown option '{wrong}'", result.stderr)
                self.assertIn("Usage: clipmara", result.stderr)
            # Nothing asked the running one to show itself.
            self.assertIsNone(desktop.window_named(HISTORY_TITLE))
            self.assertIsNone(running.process.poll())

    def test_the_manual_page_agrees_with_the_usage(self):
        with open(os.path.join(os.path.dirname(__file__), "..", "..", "data", "clipmara.1"), encoding="utf-8") as file:
            page = file.read().replace("\\-", "-").replace("\\fB", "").replace("\\fR", "").replace("\\fI", "")
        usage = subprocess.run([BINARY, "--help"], capture_output=True, text=True, timeout=30).stdout
        for option in re.findall(r"^  (-\w), (--[\w-]+)", usage, re.MULTILINE):
            for name in option:
                self.assertIn(name, page)
        for part in ("org.clipmara.Clipmara", "ShowHistory", "Quit", "history.json", "Clipmara.conf", "clipmara.lock",
                     "status is 2", "nohup"):
            self.assertIn(part, page)

    def test_help_needs_no_display(self):
        result = subprocess.run([BINARY, "--help"], env={"PATH": "/usr/bin:/bin"}, capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 0)
        self.assertIn("Usage: clipmara", result.stdout)

    def test_a_wayland_platform_in_the_environment_still_gives_x11_windows(self):
        with Desktop() as desktop:
            for asked in ("wayland", "wayland-egl;xcb", "offscreen"):
                app = desktop.start(extra_env={"QT_QPA_PLATFORM": asked})
                overridden = [line for line in app.stderr().splitlines() if "QT_QPA_PLATFORM" in line]
                self.assertEqual(len(overridden), 1, app.stderr())
                self.assertIn(asked, overridden[0])
                desktop.copy(f"recorded with {asked} asked")
                wait_for(lambda: any(e["text"] == f"recorded with {asked} asked" for e in desktop.history()),
                         what="the copy")
                self.assertEqual(app.stop(), 0)
            app = desktop.start(extra_env={"QT_QPA_PLATFORM": "xcb"})
            self.assertNotIn("QT_QPA_PLATFORM", app.stderr())
            self.assertEqual(app.stop(), 0)

    def test_a_signal_ignored_at_start_stays_ignored(self):
        with Desktop() as desktop:
            app = desktop.start(preexec_fn=lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN))
            app.process.send_signal(signal.SIGHUP)
            # Still answering after the hang-up: the ignored signal did nothing.
            self.assertEqual(desktop.get_mode(), "(<'cuewise'>,)")
            self.assertIsNone(app.process.poll())
            self.assertEqual(app.stop(signal.SIGTERM), 0)
            # Without nohup, SIGHUP ends it cleanly.
            app = desktop.start()
            self.assertEqual(app.stop(signal.SIGHUP), 0)


if __name__ == "__main__":
    unittest.main()
