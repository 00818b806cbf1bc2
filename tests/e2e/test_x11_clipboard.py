"""The X11 clipboard as the desktop uses it: programs that answer late, never, or without end,
copies in bursts, file copies, slow pastes, and what happens to our text once Clipmara quits."""

import os
import signal
import subprocess
import time
import unittest

import harness
from harness import Desktop, needs_binary, wait_for

MODE_CUEWISE = "(<'cuewise'>,)"


def texts(desktop):
    return [entry["text"] for entry in desktop.history()]


@needs_binary
class X11ClipboardTest(unittest.TestCase):
    def test_a_newer_copy_made_while_the_older_is_rewritten_survives(self):
        with Desktop() as desktop:
            desktop.start()
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            # The newer copy comes while the older is read, between its last answer and its rewrite,
            # and at once.
            for round, moment in enumerate(("text/plain", "text/html", None), start=1):
                older = desktop.copy(f"older {round}", html=f"<p>older {round}</p>", delay_ms=400)
                if moment:
                    desktop.wait_served(older, mime=moment)
                desktop.copy(f"newer {round}")
                wait_for(lambda: texts(desktop) and texts(desktop)[-1] == f"newer {round}", timeout=20,
                         what=f"the newer copy of round {round} recorded")
                wait_for(lambda: desktop.clipboard_text() == f"newer {round}", what="the newer copy on the clipboard")
                older.kill()

    def test_a_prompt_owner_gets_every_copy_rewritten(self):
        with Desktop() as desktop:
            desktop.start()
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            # Each copy is dated with the server's time and answered at once, so the read and the
            # rewrite now and then finish within the copy's own millisecond (3 in 100 here when such
            # a write went unchecked): 150 copies catch that nearly always.
            count = 150
            owner = desktop.x11_tool("prompt", count)
            outcomes = [owner.stdout.readline().strip() for _ in range(count)]
            self.assertEqual([line for line in outcomes if not line.startswith("rewritten")], [])
            self.assertEqual(owner.wait(10), 0)
            wait_for(lambda: desktop.clipboard_text() == f"prompt {count}", what="the last copy on the clipboard, rewritten")
            desktop.wait_for_history(count)
            self.assertEqual(texts(desktop), [f"prompt  {i}" for i in range(1, count + 1)])

    def test_text_is_decoded_as_its_reply_says_and_no_other_reply_is_taken_as_text(self):
        japanese = b"\x1b$)B\xc6\xfc\xcb\xdc"  # as Xlib writes Japanese in COMPOUND_TEXT
        cases = [  # target, reply type, format, bytes, the text recorded (None: nothing)
            ("TEXT", "COMPOUND_TEXT", 8, "Grüße café ".encode("latin-1") + japanese, "Grüße café 日本"),
            ("COMPOUND_TEXT", "COMPOUND_TEXT", 8, b"\x1b-L\xbf\xe0\xd8\xd2\xd5\xe2", "Привет"),
            ("TEXT", "STRING", 8, "Grüße café".encode("latin-1"), "Grüße café"),
            ("UTF8_STRING", "INTEGER", 32, b"ABCDEFGH", None),
            ("UTF8_STRING", "UTF8_STRING", 16, "h\0i\0".encode(), None),
            ("UTF8_STRING", "ATOM", 32, b"\1\0\0\0", None),
            ("UTF8_STRING", "UTF8_STRING", 8, b"caf\xe9", None),
            ("COMPOUND_TEXT", "COMPOUND_TEXT", 8, b"\x1b-Z\xe1", None),
        ]
        with Desktop() as desktop:
            desktop.start()
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            expected = []
            for number, (target, kind, size, data, text) in enumerate(cases):
                owner = desktop.x11_tool("typed", target, kind, size, data.hex())
                # Read whole before the next copy comes.
                self.assertEqual(owner.stdout.readline().strip(), "served", f"case {number}")
                if text is not None:
                    expected.append(text)
                    wait_for(lambda: desktop.clipboard_text() == text, what=f"case {number} rewritten as {text}")
                marker = f"marker {number}"
                expected.append(marker)
                desktop.copy(marker)
                wait_for(lambda: texts(desktop)[-1:] == [marker], what=f"the marker after case {number}")
                owner.kill()
            self.assertEqual(texts(desktop), expected)

    def test_two_copies_100_ms_apart_give_two_entries(self):
        with Desktop() as desktop:
            desktop.start()
            # Once the event loop runs (it answers the bus), not while the tray is still being set up.
            self.assertEqual(desktop.get_mode(), MODE_CUEWISE)
            for count in (2, 2):
                before = len(desktop.history())
                burst = desktop.x11_tool("burst", count, 100)
                history = desktop.wait_for_history(before + count, timeout=20)
                self.assertEqual([entry["text"] for entry in history[before:]], [f"burst {i}" for i in range(1, count + 1)])
                burst.kill()

    def test_a_frozen_or_endless_owner_leaves_the_interface_answering_and_is_not_recorded(self):
        with Desktop() as desktop:
            app = desktop.start()
            frozen = desktop.copy("never delivered", delay_ms=300)
            os.kill(frozen.pid, signal.SIGSTOP)
            endless = None
            try:
                deadline = time.monotonic() + 4
                while time.monotonic() < deadline:
                    answer = desktop.run(["gdbus", "call", "--session", "--timeout", "1", "--dest", "org.clipmara.Clipmara",
                                          "--object-path", "/Clipmara", "--method", "org.freedesktop.DBus.Properties.Get",
                                          "org.clipmara.Clipmara", "Mode"], timeout=10)
                    self.assertEqual(answer.stdout.strip(), MODE_CUEWISE, answer.stderr)
                desktop.copy("copied while the other is frozen")
                desktop.wait_for_history(1)
                endless = desktop.x11_tool("endless")
                desktop.copy("https://example.org/after-the-stream")
                wait_for(lambda: "https://example.org/after-the-stream" in texts(desktop), timeout=20, what="the copy after")
                self.assertEqual(desktop.get_mode(), MODE_CUEWISE)
            finally:
                frozen.kill()
                if endless:
                    endless.kill()
            self.assertEqual(texts(desktop), ["copied while the other is frozen", "https://example.org/after-the-stream"])
            self.assertIsNone(app.process.poll())

    def test_a_file_copy_in_plain_text_mode_keeps_its_files(self):
        with Desktop() as desktop:
            desktop.start()
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            copy = desktop.copy("/home/user/a  report.txt", files="file:///home/user/a%20%20report.txt")
            desktop.wait_for_history(1)
            desktop.copy("  spaced   marker  ")
            desktop.wait_for_history(2)
            self.assertEqual(texts(desktop), ["/home/user/a  report.txt", "  spaced   marker  "])
            # The file copy was never replaced: its program kept the clipboard until the marker came.
            self.assertEqual(copy.wait(10), 0)
            wait_for(lambda: desktop.clipboard_text() == "spaced marker", what="the marker rewritten")

    def test_the_file_copy_offers_its_targets_after_being_recorded(self):
        with Desktop() as desktop:
            desktop.start()
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            desktop.copy("/tmp/picture.png", files="file:///tmp/picture.png")
            desktop.wait_for_history(1)
            targets = desktop.clipboard_targets()
            self.assertIn("x-special/gnome-copied-files", targets)
            self.assertIn("text/uri-list", targets)

    def test_8_mib_pasted_through_a_slow_reader_arrives_whole(self):
        with Desktop() as desktop:
            desktop.start()
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            line = "slow paste line of forty-four characters\n"
            text = line * (8 * 1024 * 1024 // len(line)) + "end"
            source = os.path.join(desktop.root, "large.txt")
            with open(source, "w") as file:
                file.write(text)
            desktop.spawn(["xclip", "-selection", "clipboard", "-i", source], stdout=subprocess.DEVNULL).wait(60)
            desktop.wait_for_history(1, timeout=60)
            # Only our rewrite offers this flavour (xclip's copy does not).
            wait_for(lambda: "text/plain;charset=utf-8" in desktop.clipboard_targets(), timeout=30, what="the rewrite")
            # A reader of 1 MiB/s takes 8 s: far longer than any bound a paste once had.
            paste = desktop.spawn([harness.X11_TOOL, "paste", str(1024 * 1024)], stdout=subprocess.PIPE)
            received = paste.stdout.read()
            paste.wait(10)
            self.assertEqual(len(received), len(text.encode()))
            self.assertEqual(bytes(received), text.encode())

    def test_after_quit_the_text_still_pastes_until_another_program_copies(self):
        with Desktop() as desktop:
            app = desktop.start()
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            copy = desktop.copy("  kept   after quit  ")
            wait_for(lambda: desktop.clipboard_text() == "kept after quit", what="the write-back")
            copy.wait(10)  # the copying program is gone; only Clipmara has the text
            self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.Quit").returncode, 0)
            self.assertEqual(app.process.wait(10), 0)
            # Clipmara waits a moment for the server to take over; a slow (sanitized) start may take longer.
            wait_for(lambda: desktop.clipboard_text() == "kept after quit", what="the text served after quit")
            servers = desktop.clipboard_servers()
            self.assertEqual(len(servers), 1)
            # A relaunched Clipmara finds it there and leaves it alone.
            again = desktop.start()
            self.assertEqual(desktop.clipboard_text(), "kept after quit")
            desktop.copy("another program copies")
            wait_for(lambda: not desktop.clipboard_servers(), what="the server to end")
            self.assertEqual(desktop.clipboard_text(), "another program copies")
            self.assertIsNone(again.process.poll())

    def test_with_a_clipboard_manager_the_text_is_handed_to_it(self):
        with Desktop() as desktop:
            manager = desktop.x11_tool("manager")
            app = desktop.start()
            self.assertEqual(desktop.set_mode("plainText").returncode, 0)
            copy = desktop.copy("  saved   by the manager  ")
            wait_for(lambda: desktop.clipboard_text() == "saved by the manager", what="the write-back")
            copy.wait(10)
            self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.Quit").returncode, 0)
            self.assertEqual(app.process.wait(10), 0)
            self.assertEqual(manager.stdout.readline().strip(), f"saved {len('saved by the manager')}")
            self.assertEqual(desktop.clipboard_text(), "saved by the manager")
            self.assertEqual(desktop.clipboard_servers(), [])


if __name__ == "__main__":
    unittest.main()
