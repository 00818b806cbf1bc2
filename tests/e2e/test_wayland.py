"""Clipmara on a Wayland desktop: headless sway with Xwayland, copies made by native Wayland programs."""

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

    def test_secret_and_text_less_copies_leave_no_trace(self):
        with WaylandSession() as session:
            session.start()
            session.wayland_copy("correct horse battery staple", html="<b>battery</b>", secret=True)
            session.wayland_copy(html="<p>only html</p>")
            session.wl_copy("marker after the secret")
            wait_for(lambda: "marker after the secret" in self.texts(session), what="the marker")
            self.assertEqual(self.texts(session), ["marker after the secret"])
            with open(session.history_file, encoding="utf-8") as file:
                self.assertNotIn("battery", file.read())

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
