"""One Clipmara per user and runtime directory, and one writer of the history in every situation:
two sessions on one home, a relaunch with a slow predecessor, the history folder removed by hand,
starts with and without a session bus in either order."""

import os
import shutil
import signal
import unittest

from harness import Desktop, needs_binary, wait_for
from test_menu import visible_window, window_gone


def texts(desktop):
    return [entry["text"] for entry in desktop.history()]


def has_texts(desktop, *wanted):
    return lambda: all(text in texts(desktop) for text in wanted)


@needs_binary
class OwnerTest(unittest.TestCase):
    def test_two_sessions_on_one_home_the_second_records_once_the_first_has_quit(self):
        with Desktop() as first_session, Desktop(home_of=first_session) as second_session:
            first = first_session.start()
            second = second_session.start()
            self.assertIn("another instance is using the history", second.stderr())
            first_session.copy("first session's copy")
            first_session.wait_for_history(1)
            second_session.wait_served(second_session.copy("second session's copy while the first runs"))
            self.assertEqual(texts(first_session), ["first session's copy"])

            self.assertEqual(first_session.dbus("--method", "org.clipmara.Clipmara.Quit").returncode, 0)
            self.assertEqual(first.process.wait(10), 0)
            second_session.copy("second session's copy after")
            wait_for(has_texts(first_session, "first session's copy", "second session's copy while the first runs",
                               "second session's copy after"), what="every copy of both sessions")
            self.assertIn("is free", second.stderr())
            self.assertIsNone(second.process.poll())

    def test_a_relaunch_waits_for_a_slow_predecessor(self):
        with Desktop() as desktop:
            predecessor = desktop.start()
            desktop.copy("before the relaunch")
            desktop.wait_for_history(1)
            os.kill(predecessor.process.pid, signal.SIGSTOP)  # a predecessor stuck on a slow disk
            successor = desktop.start(extra_env={"CLIPMARA_HANDOVER_PID": str(predecessor.process.pid)}, banner=False)
            wait_for(lambda: "waiting for the previous Clipmara" in successor.stderr(), what="the waiting message")
            self.assertIsNone(successor.process.poll())
            self.assertNotIn("━", successor.stdout())
            os.kill(predecessor.process.pid, signal.SIGCONT)
            self.assertEqual(predecessor.stop(), 0)
            wait_for(lambda: successor.stdout().count("━" * 34) >= 2, timeout=20, what="the successor's banner")
            desktop.copy("after the relaunch")
            wait_for(has_texts(desktop, "before the relaunch", "after the relaunch"), what="the successor recording")

    def test_the_history_folder_removed_between_two_instances(self):
        with Desktop() as first_session, Desktop(home_of=first_session) as second_session:
            first = first_session.start()
            first_session.copy("first's before")
            first_session.wait_for_history(1)
            shutil.rmtree(os.path.dirname(first_session.history_file))
            second = second_session.start()
            self.assertNotIn("another instance", second.stderr())  # the folder made anew is free
            second_session.copy("second's")
            wait_for(has_texts(second_session, "second's"), what="the second's copy")
            first_session.wait_served(first_session.copy("first's after the removal"))
            second_session.copy("second's again")
            wait_for(has_texts(second_session, "second's", "second's again"), what="the second's copies")
            # The first never overwrote the second's file: its copy waits in its own journal.
            self.assertNotIn("first's after the removal", [entry["text"] for entry in first_session.history_file_only()])
            self.assertIn("another instance took the history", first.stderr())

            second.stop()
            first_session.copy("first's last")
            wait_for(has_texts(first_session, "first's before", "second's", "first's after the removal", "second's again",
                               "first's last"), what="every copy once the second has gone")

    def test_starts_with_and_without_a_bus_in_either_order_give_one_instance(self):
        for first_has_bus in (False, True):
            with self.subTest(first_has_bus=first_has_bus), Desktop() as desktop:
                no_bus = {"DBUS_SESSION_BUS_ADDRESS": None}
                first = desktop.start(extra_env=None if first_has_bus else no_bus)
                # No tray here: the menu the first start showed is closed, so that the second start's shows.
                desktop.run(["xdotool", "key", "--window", visible_window(desktop, "^Clipmara$"), "Escape"])
                window_gone(desktop, "^Clipmara$")
                second = desktop.start(extra_env=no_bus if first_has_bus else None, banner=False)
                self.assertEqual(second.process.wait(15), 0)
                self.assertIn("already running", second.stderr())
                self.assertNotIn("━", second.stdout())
                # The owner heard the second start and showed its menu (without a tray, the way to everything).
                visible_window(desktop, "^Clipmara$")
                desktop.copy(f"one instance records, bus first: {first_has_bus}")
                history = desktop.wait_for_history(1)
                self.assertEqual(len(history), 1)
                self.assertIsNone(first.process.poll())


if __name__ == "__main__":
    unittest.main()
