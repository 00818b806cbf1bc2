"""Clipmara on a Wayland desktop: headless sway with Xwayland, copies made by native Wayland programs."""

import os
import signal
import subprocess
import time
import unittest

from harness import wait_for
from wayland_session import WaylandSession, unavailable

WHY_NOT = unavailable()
PROTOCOL_LINE = "clipmara: clipboard: Wayland data-control (zwlr_data_control_manager_v1)"


@unittest.skipIf(WHY_NOT, f"no headless sway session: {WHY_NOT}")
class WaylandClipboardTest(unittest.TestCase):
    def texts(self, session):
        return [entry["text"] for entry in session.history()]

    def panel_shown(self, session, app, kind):
        # The stand-in panel says so on standard error; a real one is a visible X11 window of ours.
        if f"panel [{kind}]" in app.stderr():
            return True
        found = session.run(["xdotool", "search", "--onlyvisible", "--pid", str(app.process.pid), "--name", ""],
                            timeout=10)
        return found.returncode == 0 and found.stdout.strip() != ""

    def test_cuewise_sees_native_copies_of_every_kind(self):
        with WaylandSession() as session:
            session.wl_copy("present at launch")
            app = session.start()
            self.assertIn(PROTOCOL_LINE, app.stderr().splitlines())
            self.assertNotIn("clipboard", app.stdout())
            cases = [(lambda: session.wl_copy("https://example.org/page"), "https://example.org/page", "URL"),
                     (lambda: session.wayland_copy("Hello world", html="<p>Hello <b>world</b></p>"), "Hello world",
                      "Rich Text"),
                     (lambda: session.wl_copy("plain words"), "plain words", None)]
            for count, (copy, text, detected) in enumerate(cases, start=1):
                copy()
                history = session.wait_for_history(count)
                self.assertEqual((history[-1]["text"], history[-1]["mode"], history[-1].get("detectedType")),
                                 (text, "cuewise", detected))
            wait_for(lambda: self.panel_shown(session, app, "Rich Text"), what="the panel for the rich text")
            self.assertNotIn("present at launch", self.texts(session))

    def test_secret_copies_leave_no_trace_and_html_alone_is_read_as_it_shows(self):
        with WaylandSession() as session:
            session.start()
            session.wayland_copy("correct horse battery staple", html="<b>battery</b>", secret=True)
            session.wayland_copy(html="<p>only html</p>")
            wait_for(lambda: "only html" in self.texts(session), what="the HTML-only copy by the text it shows")
            session.wl_copy("marker after the secret")
            wait_for(lambda: "marker after the secret" in self.texts(session), what="the marker")
            self.assertEqual(self.texts(session), ["only html", "marker after the secret"])
            self.assertNotIn("battery", session.history_on_disk())

    def test_plain_text_mode_writes_back_and_serves_it_natively(self):
        with WaylandSession() as session:
            app = session.start()
            self.assertEqual(session.set_mode("plainText").returncode, 0)
            copied = "  first   line  \n\n\n\nsecond 你 好  "
            session.wayland_copy(copied, html="<p>first line</p>")
            history = session.wait_for_history(1)
            self.assertEqual((history[0]["text"], history[0]["mode"]), (copied, "plainText"))
            purified = "first line\n\nsecond 你好"
            wait_for(lambda: session.wl_paste() == purified, what="the purified text through wl-paste")
            types = session.wl_paste("--list-types").split()
            self.assertIn("text/plain;charset=utf-8", types)
            self.assertNotIn("text/html", types)
            # Our own write is not a new copy; the next copy by someone else is.
            session.wl_copy("  next  ")
            wait_for(lambda: session.wl_paste() == "next", what="the next purified text")
            self.assertEqual(self.texts(session), [copied, "  next  "])
            self.assertIsNone(app.process.poll())

    def test_disabled_mode_records_nothing(self):
        with WaylandSession() as session:
            session.start()
            self.assertEqual(session.set_mode("disabled").returncode, 0)
            session.wl_copy("someone@example.org")
            session.set_mode("cuewise")
            session.wl_copy("https://example.org/after")
            self.assertEqual([entry["text"] for entry in session.wait_for_history(1)], ["https://example.org/after"])

    def test_sources_that_never_answer_or_never_end_are_given_up(self):
        with WaylandSession() as session:
            app = session.start()
            for bad in ({"stall": True}, {"endless": True}):
                source = session.wayland_copy("bad source", **bad)
                # The event loop stays free meanwhile: the bus answers at once.
                self.assertIn("cuewise", session.get_mode())
                wait_for(lambda: source.stdout.readline().strip() == "given up", timeout=6,
                         what=f"Clipmara to give up on a source with {bad}")
            session.wl_copy("marker after the bad sources")
            history = session.wait_for_history(1)
            self.assertEqual([entry["text"] for entry in history], ["marker after the bad sources"])
            self.assertIsNone(app.process.poll())

    def test_forced_x11_reads_through_xwayland(self):
        with WaylandSession() as session:
            app = session.start({"CLIPMARA_CLIPBOARD": "x11"})
            self.assertIn("clipmara: clipboard: X11, forced by CLIPMARA_CLIPBOARD", app.stderr().splitlines())
            session.copy("copied by an X11 program")
            self.assertEqual([entry["text"] for entry in session.wait_for_history(1)], ["copied by an X11 program"])

    def test_the_compositor_going_away_is_reported_and_survived(self):
        # The windows on an X server of their own, so only the clipboard loses its compositor.
        with WaylandSession(x_server="xvfb") as session:
            app = session.start()
            self.assertIn(PROTOCOL_LINE, app.stderr().splitlines())
            session.stop_compositor()
            wait_for(lambda: "the Wayland compositor went away" in app.stderr(), what="the report")
            self.assertEqual(sum("went away" in line for line in app.stderr().splitlines()), 1)
            self.assertIn("cuewise", session.get_mode())
            self.assertEqual(session.set_mode("plainText").returncode, 0)
            self.assertIsNone(app.process.poll())


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as file:
            return file.read().split(") ")[-1][0] != "Z"
    except OSError:
        return False


class NativeClipboardCases:
    """What a user of any compositor with data-control relies on; run on sway and on KWin."""
    compositor = "sway"

    def session(self, **keywords):
        return WaylandSession(compositor=self.compositor, **keywords)

    def texts(self, session):
        return [entry["text"] for entry in session.history()]

    def test_launch_content_unrecorded_copies_recorded_write_back_hidden(self):
        with self.session() as session:
            session.wl_copy("present at launch")
            app = session.start()
            self.assertTrue(any("Wayland data-control" in line for line in app.stderr().splitlines()), app.stderr())
            self.assertEqual(session.set_mode("plainText").returncode, 0)
            session.wl_copy("  spaced   out  ")
            wait_for(lambda: session.wl_paste() == "spaced out", what="the purified text")
            session.wayland_copy("correct horse", secret=True)
            session.wl_copy("marker")
            wait_for(lambda: session.wl_paste() == "marker" and "marker" in self.texts(session), what="the marker")
            self.assertEqual(self.texts(session), ["  spaced   out  ", "marker"])

    def test_a_newer_copy_made_while_the_older_is_read_survives_and_is_recorded(self):
        with self.session() as session:
            session.start()
            self.assertEqual(session.set_mode("plainText").returncode, 0)
            for round, gap in enumerate((0.1, 0.2, 0.3)):
                copied = time.monotonic()
                older = session.wayland_copy(f"  older {round}  ", delay=400)
                time.sleep(gap)  # the user copies again while the older source is still answering
                session.wl_copy(f"  newer {round}  ")
                # Past the moment the older source answers, the newer copy is still there, rewritten.
                wait_for(lambda: older.poll() is not None and time.monotonic() > copied + 1.0
                         and session.wl_paste() == f"newer {round}", what=f"the newer copy of round {round}")
                self.assertIn(f"  newer {round}  ", self.texts(session))
            session.wl_copy("marker")
            wait_for(lambda: "marker" in self.texts(session), what="the marker")
            self.assertEqual(session.wl_paste(), "marker")

    def test_a_slow_reader_gets_every_byte_of_what_we_offer(self):
        with self.session() as session:
            session.start()
            self.assertEqual(session.set_mode("plainText").returncode, 0)
            line = "all work and no play makes a long clipboard 0123456789\n"
            text = (line * (8 * 2**20 // len(line) + 1))[:8 * 2**20 - 1] + "."
            path = os.path.join(session.root, "big.txt")
            with open(path, "w") as file:
                file.write(text)
            session.wl_copy_file(path)
            wait_for(lambda: session.history() and session.history()[-1]["mode"] == "plainText", timeout=30,
                     what="the big copy")
            wait_for(lambda: session.run(["wl-paste", "--list-types"]).stdout.split() ==
                     ["text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"],
                     what="our own offer")
            # 1 MiB a second: eight seconds for the whole.
            paste = session.spawn(["wl-paste", "--no-newline", "--type", "text/plain;charset=utf-8"],
                                  stdout=subprocess.PIPE)
            received = bytearray()
            while True:
                piece = paste.stdout.read(64 * 1024)
                if not piece:
                    break
                received += piece
                time.sleep(1 / 16)
            paste.wait(10)
            self.assertEqual(len(received), len(text.encode()))
            self.assertEqual(bytes(received), text.encode())

    def test_a_frozen_source_leaves_the_bus_answering(self):
        with self.session() as session:
            app = session.start()
            # Stopped before it could answer: a late source, so that no read wins the race to the stop.
            frozen = session.wayland_copy("never delivered", delay=60000)
            os.kill(frozen.pid, signal.SIGSTOP)
            try:
                started = time.monotonic()
                while time.monotonic() < started + 3:
                    asked = time.monotonic()
                    self.assertIn("cuewise", session.get_mode())
                    self.assertLess(time.monotonic() - asked, 1.0)
            finally:
                os.kill(frozen.pid, signal.SIGKILL)
            session.wl_copy("served normally")
            wait_for(lambda: "served normally" in self.texts(session), what="the next copy")
            self.assertNotIn("never delivered", self.texts(session))
            self.assertIsNone(app.process.poll())

    def test_a_file_copy_keeps_its_files_in_plain_text_mode(self):
        with self.session() as session:
            session.start()
            self.assertEqual(session.set_mode("plainText").returncode, 0)
            files = session.wayland_copy("/home/me/report.pdf", offers={
                "text/uri-list": "file:///home/me/report.pdf\r\n",
                "x-special/gnome-copied-files": "copy\nfile:///home/me/report.pdf"})
            history = session.wait_for_history(1)
            self.assertEqual((history[0]["text"], history[0]["mode"]), ("/home/me/report.pdf", "plainText"))
            types = session.wl_paste("--list-types").split()
            self.assertIn("text/uri-list", types)
            self.assertIn("x-special/gnome-copied-files", types)
            self.assertIsNone(files.poll())  # still the owner
            self.assertEqual(session.wl_paste("--type", "text/uri-list").strip(), "file:///home/me/report.pdf")

    def test_after_quit_the_text_stays_until_another_program_copies(self):
        with self.session() as session:
            app = session.start()
            self.assertEqual(session.set_mode("plainText").returncode, 0)
            session.wl_copy("  handed   over  ")
            wait_for(lambda: session.wl_paste() == "handed over", what="the purified text")
            app.stop()
            self.assertEqual(session.wl_paste(), "handed over")
            server = session.clipboard_servers()
            self.assertEqual(len(server), 1)
            # Started again, Clipmara finds the text there: no copy of anyone's.
            again = session.start()
            session.wl_copy("https://example.org/after")
            wait_for(lambda: "https://example.org/after" in self.texts(session), what="the next copy")
            self.assertEqual(self.texts(session), ["  handed   over  ", "https://example.org/after"])
            wait_for(lambda: not running(server[0]), what="the server to end")
            again.stop()

    def test_a_copy_made_just_after_quit_is_never_overwritten(self):
        with self.session() as session:
            for round in range(4):
                app = session.start()
                self.assertEqual(session.set_mode("plainText").returncode, 0)
                session.wl_copy(f"  ours {round}  ")
                wait_for(lambda: session.wl_paste() == f"ours {round}", what=f"our text of round {round}")
                # Another program copies while Clipmara quits: the newer copy is the one that stays.
                app.process.send_signal(signal.SIGTERM)
                session.wl_copy(f"newer {round}")
                self.assertEqual(app.process.wait(10), 0)
                wait_for(lambda: not session.clipboard_servers(), what="no server left")
                self.assertEqual(session.wl_paste(), f"newer {round}")

    def test_a_source_killed_mid_send_is_not_recorded(self):
        with self.session() as session:
            session.start()
            self.assertIn("cuewise", session.get_mode())  # done starting
            killed = session.wayland_copy(killed_mid_send=2_000_000)
            self.assertEqual(killed.wait(20), -signal.SIGKILL)
            session.wl_copy("after the killed source")
            wait_for(lambda: "after the killed source" in self.texts(session), what="the next copy")
            self.assertEqual(self.texts(session), ["after the killed source"])

    def test_two_copies_a_tenth_of_a_second_apart_are_two_entries(self):
        with self.session() as session:
            session.start()
            self.assertIn("cuewise", session.get_mode())  # done starting
            session.wl_copy("first of two")
            time.sleep(0.1)
            session.wl_copy("second of two")
            session.wait_for_history(2)
            self.assertEqual(self.texts(session), ["first of two", "second of two"])


@unittest.skipIf(WHY_NOT, f"no headless sway session: {WHY_NOT}")
class SwayClipboardCases(NativeClipboardCases, unittest.TestCase):
    compositor = "sway"


NO_KWIN = unavailable("kwin")


@unittest.skipIf(NO_KWIN, f"no headless KWin session: {NO_KWIN}")
class KWinClipboardCases(NativeClipboardCases, unittest.TestCase):
    compositor = "kwin"


NO_MUTTER = unavailable("mutter")


@unittest.skipIf(NO_MUTTER, f"no headless mutter session: {NO_MUTTER}")
class GnomeSessionTest(unittest.TestCase):
    """GNOME offers no data-control; its copies reach Xwayland clients, so the X11 clipboard serves.
    Native Wayland copies cannot be made here: wl-copy needs a keyboard on GNOME, and headless has none."""

    def test_x11_clipboard_through_xwayland(self):
        with WaylandSession(compositor="mutter") as session:
            app = session.start()
            self.assertIn("clipmara: clipboard: X11 (the Wayland compositor offers no data-control protocol)",
                          app.stderr().splitlines())
            session.copy("https://example.org/gnome")
            history = session.wait_for_history(1)
            self.assertEqual((history[0]["text"], history[0].get("detectedType")), ("https://example.org/gnome", "URL"))
            self.assertEqual(session.set_mode("plainText").returncode, 0)
            session.copy("  spaced   out  ")
            wait_for(lambda: session.clipboard_text() == "spaced out", what="the purified text")
            self.assertIsNone(app.process.poll())


if __name__ == "__main__":
    unittest.main()
