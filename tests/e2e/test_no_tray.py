"""Without a system tray Clipmara is still reachable: one line on standard error, the menu window
once near the top-right corner, and a desktop notification; a further start shows the menu again,
whose Quit row works; a tray that appears later docks the icon."""

import os
import subprocess
import unittest

from harness import Desktop, needs_binary, wait_for
from test_menu import geometry, tray_icon, visible_window, window_gone, with_tray
from test_panel import TYPE_HELPER, Editor, active_window

NOTIFICATIONS_HELPER = os.environ.get("CLIPMARA_NOTIFICATIONS_HELPER", "")


def fake_notifications(desktop):
    service = desktop.spawn([NOTIFICATIONS_HELPER], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if service.stdout.readline().strip() != "ready":
        raise RuntimeError("the fake notification service did not start")
    return service


def settled_geometry(desktop, window):
    """The window's frame once it is mapped and two readings in a row agree (the window manager has
    placed it and nothing moves it any more)."""
    last = [None]

    def same():
        if "IsViewable" not in desktop.run(["xwininfo", "-id", window]).stdout:
            last[0] = None
            return None
        frame = geometry(desktop, window)
        settled, last[0] = frame == last[0] and frame.get("WIDTH", 0) > 0, frame
        return frame if settled else None
    return wait_for(same, interval=0.1, what="the menu window to settle")


@needs_binary
@unittest.skipUnless(NOTIFICATIONS_HELPER and os.path.exists(NOTIFICATIONS_HELPER), "the notification helper is not built")
class NoTrayTest(unittest.TestCase):
    def test_without_a_tray_the_menu_shows_once_and_a_notification_says_how_to_reach_clipmara(self):
        for language, summary, needle in (("english", "Clipmara is running", "AppIndicator"),
                                          ("german", "Clipmara läuft", "AppIndicator")):
            with self.subTest(language=language), Desktop() as desktop:
                service = fake_notifications(desktop)
                config = os.path.join(desktop.env["XDG_CONFIG_HOME"], "Clipmara")
                os.makedirs(config)
                with open(os.path.join(config, "Clipmara.conf"), "w") as file:
                    file.write(f"[General]\npreferredLanguage={language}\n")
                app = desktop.start()
                wait_for(lambda: "no system tray" in app.stderr(), what="the line on standard error")
                said = [line for line in app.stderr().splitlines() if "no system tray" in line]
                self.assertEqual(len(said), 1, app.stderr())
                menu = visible_window(desktop, "^Clipmara$")
                frame = geometry(desktop, menu)
                self.assertLessEqual(desktop.width - (frame["X"] + frame["WIDTH"]), 16, frame)
                self.assertLessEqual(frame["Y"], 40, frame)
                desktop.screenshot(f"no-tray-menu-{language}")
                line = service.stdout.readline().rstrip("\n")
                self.assertTrue(line.startswith(f"notify {summary}|"), line)
                self.assertIn(needle, line)
                self.assertIn("clipmara", line.split("|", 1)[1])
                desktop.run(["xdotool", "key", "--window", menu, "Escape"])
                window_gone(desktop, "^Clipmara$")
                # A tray that appears later docks the icon.
                with_tray(desktop)
                tray_icon(desktop)
                self.assertIsNone(app.process.poll())

    def test_a_second_start_shows_the_menu_again_and_its_quit_row_ends_clipmara(self):
        with Desktop() as desktop:
            fake_notifications(desktop)
            app = desktop.start()
            menu = visible_window(desktop, "^Clipmara$")
            # A real key to the menu, made active (shown at start it leaves the keyboard where it was): a
            # synthetic one sent to the window now and then leaves Clipmara deaf to X events for a while.
            desktop.run(["xdotool", "windowactivate", "--sync", menu])
            wait_for(lambda: desktop.run(["xdotool", "getactivewindow"]).stdout.strip() == menu, what="the menu to be active")
            desktop.run(["xdotool", "key", "Escape"])
            window_gone(desktop, "^Clipmara$")
            second = desktop.start(banner=False)
            self.assertEqual(second.process.wait(15), 0)
            menu = visible_window(desktop, "^Clipmara$")
            frame = settled_geometry(desktop, menu)
            desktop.screenshot("no-tray-menu-second-start", menu)
            # Quit is the last row; its middle lies some 16 px above the window's lower edge.
            desktop.run(["xdotool", "mousemove", str(frame["X"] + frame["WIDTH"] // 2),
                         str(frame["Y"] + frame["HEIGHT"] - 16), "click", "1"])
            self.assertEqual(app.process.wait(15), 0, app.stderr())

    @unittest.skipUnless(TYPE_HELPER and os.path.exists(TYPE_HELPER), "the typing helper is not built")
    def test_the_menu_shown_at_start_leaves_the_keyboard_to_the_program_that_has_it(self):
        with Desktop() as desktop:
            editor = Editor(desktop)
            desktop.start()
            visible_window(desktop, "^Clipmara$")
            editor.type_text("abc", "abc")
            self.assertEqual(active_window(desktop), editor.window)

    def test_with_a_tray_nothing_extra_is_shown_or_said(self):
        with Desktop() as desktop:
            with_tray(desktop)
            wait_for(lambda: desktop.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).returncode == 0, what="the desktop")
            wait_for(lambda: "_NET_SYSTEM_TRAY" in desktop.run(["xprop", "-root"]).stdout
                     or desktop.run(["xdotool", "search", "--class", "trayer"]).returncode == 0, what="the tray")
            app = desktop.start()
            tray_icon(desktop)
            self.assertNotIn("no system tray", app.stderr())
            self.assertEqual(desktop.run(["xdotool", "search", "--onlyvisible", "--name", "^Clipmara$"]).stdout.strip(), "")


if __name__ == "__main__":
    unittest.main()
