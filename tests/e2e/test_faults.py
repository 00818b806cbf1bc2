"""Bad input and faults: the application keeps running (or, killed, restarts with a whole history)
and loses nothing it already had."""

import json
import os
import signal
import subprocess
import unittest

from harness import Desktop, needs_binary, wait_for


@needs_binary
class FaultsTest(unittest.TestCase):
    def test_a_huge_copy_is_handled_and_the_history_stays_readable(self):
        with Desktop() as desktop:
            app = desktop.start()
            huge = os.path.join(desktop.root, "huge.txt")
            line = "word " * 19 + "\n"
            with open(huge, "w") as file:
                file.write(line * (50 * 1024 * 1024 // len(line)))
            xclip = desktop.spawn(["xclip", "-selection", "clipboard", "-i", huge], stdout=subprocess.DEVNULL)
            xclip.wait(60)
            desktop.wait_for_history(1, timeout=120)
            desktop.copy("after the huge copy")
            history = desktop.wait_for_history(2, timeout=60)
            self.assertEqual(history[-1]["text"], "after the huge copy")
            self.assertTrue(history[0]["text"].startswith("word word"))
            self.assertIsNone(app.process.poll())

    def test_html_that_is_not_utf8_still_gives_text(self):
        with Desktop() as desktop:
            desktop.start()
            desktop.copy("Grüße", html="<p>Grüße <b>aus</b> Köln</p>", html_utf16=True)
            history = desktop.wait_for_history(1)
            self.assertEqual(history[0]["text"], "Grüße")
            self.assertEqual(history[0]["detectedType"], "Rich Text")

    def test_an_owner_that_stops_answering_or_vanishes_does_not_stop_the_application(self):
        with Desktop() as desktop:
            app = desktop.start()
            frozen = desktop.copy("never delivered")
            os.kill(frozen.pid, signal.SIGSTOP)
            # The application answers the bus again once its read has given up.
            wait_for(lambda: desktop.get_mode() == "(<'cuewise'>,)", timeout=30, what="an answer on the bus")
            frozen.kill()
            vanished = desktop.copy("gone at once")
            vanished.kill()
            desktop.copy("served normally")
            history = wait_for(lambda: [e for e in desktop.history() if e["text"] == "served normally"] and desktop.history(),
                               timeout=30, what="the next copy")
            self.assertNotIn("never delivered", [entry["text"] for entry in history])
            self.assertIsNone(app.process.poll())

    def test_a_read_only_history_folder_keeps_the_application_running(self):
        with Desktop() as desktop:
            folder = os.path.dirname(desktop.history_file)
            os.makedirs(folder, mode=0o700)
            with open(desktop.history_file, "w") as file:
                json.dump([], file)
            os.chmod(folder, 0o500)
            app = desktop.start(unprivileged=True)
            desktop.wait_served(desktop.copy("cannot be saved yet"))
            desktop.wait_served(desktop.copy("https://example.org/neither"))
            self.assertIsNone(app.process.poll())
            self.assertEqual(desktop.history(), [])
            os.chmod(folder, 0o700)
            desktop.copy("saved once the folder is writable again")
            history = desktop.wait_for_history(3, timeout=15)
            # Nothing was lost meanwhile: the list waited in memory for the next save.
            self.assertEqual([entry["text"] for entry in history],
                             ["cannot be saved yet", "https://example.org/neither", "saved once the folder is writable again"])

    def test_a_garbage_preferences_file_is_survived(self):
        with Desktop() as desktop:
            folder = os.path.join(desktop.env["XDG_CONFIG_HOME"], "Clipmara")
            os.makedirs(folder)
            with open(os.path.join(folder, "Clipmara.conf"), "wb") as file:
                file.write(b"\x00\xff[[[General\npreferredLanguage=\xfe\xfe\nlaunchAtLogin=perhaps\n" + os.urandom(2048))
            app = desktop.start()
            self.assertIn("Blue = Plain Text", app.stdout())
            desktop.copy("someone@example.org")
            self.assertEqual(desktop.wait_for_history(1)[0]["detectedType"], "Email")

    def test_killed_during_a_burst_it_restarts_with_a_whole_history(self):
        with Desktop() as desktop:
            app = desktop.start()
            for index in range(6):
                desktop.copy(f"burst {index}")
                desktop.wait_for_history(index + 1)
            for index in range(6, 12):
                desktop.copy(f"burst {index}")
            app.stop(signal.SIGKILL)
            before = desktop.history()  # parses: the file is whole
            self.assertEqual([entry["text"] for entry in before[:6]], [f"burst {i}" for i in range(6)])
            desktop.start()
            desktop.copy("after the restart")
            history = desktop.wait_for_history(len(before) + 1)
            self.assertEqual(history[:len(before)], before)
            self.assertEqual(history[-1]["text"], "after the restart")


if __name__ == "__main__":
    unittest.main()
