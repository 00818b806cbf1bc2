"""Add to Calendar with the real application under Xvfb: with a calendar program (the default for
text/calendar) the event goes to it as an iCalendar file; without one its text goes on the clipboard
in the interface language and a notification says so."""

import os
import stat
import subprocess
import unittest

from harness import Desktop, needs_binary, wait_for
from test_action_failures import NOTIFICATIONS_HELPER, next_notification, panel_window
from test_menu import with_tray

COPIED = "2025-01-05 14:30"


def stubs(desktop, calendar_id):
    """xdg-mime naming `calendar_id` (empty for none) as the program for text/calendar, first on the PATH."""
    folder = os.path.join(desktop.root, "bin")
    os.makedirs(folder, exist_ok=True)
    query = os.path.join(folder, "xdg-mime")
    with open(query, "w") as file:
        file.write(f'#!/bin/sh\n[ "$3" = text/calendar ] && echo "{calendar_id}"\nexit 0\n')
    os.chmod(query, 0o755)
    return folder + os.pathsep + desktop.env.get("PATH", "/usr/bin:/bin")


def click_only_action(desktop, panel):
    values = {}
    for line in desktop.run(["xdotool", "getwindowgeometry", "--shell", panel]).stdout.splitlines():
        name, _, value = line.partition("=")
        values[name] = value
    x, y = int(values["X"]) + 24, int(values["Y"]) + 16
    width, height = int(values["WIDTH"]) - 48, int(values["HEIGHT"]) - 48
    desktop.run(["xdotool", "mousemove", str(x + width // 2), str(y + height - 12 - 25), "click", "1"])


def started(desktop, calendar_id):
    with_tray(desktop)
    wait_for(lambda: desktop.run(["xdotool", "search", "--class", "trayer"]).returncode == 0, what="the tray")
    desktop.store_language("german", "de")
    app = desktop.start(extra_env={"PATH": stubs(desktop, calendar_id), "TZ": "Europe/Berlin"})
    desktop.run(["xdotool", "mousemove", "300", "300"])
    desktop.copy(COPIED)
    click_only_action(desktop, wait_for(lambda: panel_window(desktop), what="the panel"))
    return app


@needs_binary
@unittest.skipUnless(NOTIFICATIONS_HELPER and os.path.exists(NOTIFICATIONS_HELPER), "no notification server helper")
class CalendarTest(unittest.TestCase):
    def test_the_event_goes_to_the_calendar_program_as_a_private_file(self):
        with Desktop() as desktop:
            received = os.path.join(desktop.root, "received.ics")
            program = os.path.join(desktop.root, "calendar")
            with open(program, "w") as file:
                file.write(f'#!/bin/sh\n[ "$1" = --import ] || exit 1\nstat -c %a "$2" > "{received}.mode"\n'
                           f'cp "$2" "{received}.part" && mv "{received}.part" "{received}"\n')
            os.chmod(program, 0o755)
            applications = os.path.join(desktop.env["XDG_DATA_HOME"], "applications")
            os.makedirs(applications, exist_ok=True)
            with open(os.path.join(applications, "test-calendar.desktop"), "w") as file:
                file.write(f"[Desktop Entry]\nType=Application\nName=Calendar\nExec={program} --import %f\n")
            app = started(desktop, "test-calendar.desktop")

            wait_for(lambda: os.path.exists(received), what="the event file")
            with open(received, encoding="utf-8", newline="") as file:
                event = file.read()
            with open(received + ".mode") as file:
                self.assertEqual(file.read().strip(), "600")
            self.assertTrue(event.startswith("BEGIN:VCALENDAR\r\n"))
            self.assertIn("\r\nDTSTART;TZID=Europe/Berlin:20250105T143000\r\n", event)
            self.assertIn("\r\nDTEND;TZID=Europe/Berlin:20250105T153000\r\n", event)
            self.assertIn("\r\nSUMMARY:2025-01-05 14:30\r\n", event)
            # The clipboard keeps the copy.
            self.assertEqual(desktop.clipboard_text(), COPIED)
            files = os.listdir(os.path.join(desktop.env["XDG_RUNTIME_DIR"], "Clipmara"))
            self.assertEqual(len(files), 1)
            self.assertTrue(files[0].startswith("event-") and files[0].endswith(".ics"))
            self.assertIsNone(app.process.poll())

    def test_without_a_calendar_program_the_event_text_is_copied_and_the_user_told(self):
        with Desktop() as desktop:
            server = desktop.spawn([NOTIFICATIONS_HELPER], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            self.assertEqual(server.stdout.readline().strip(), "ready")
            app = started(desktop, "")
            self.assertEqual(next_notification(server),
                             "Kein Kalenderprogramm hat den Termin übernommen; er liegt als Text in der "
                             "Zwischenablage|")
            wait_for(lambda: desktop.clipboard_text() != COPIED, what="the event text")
            self.assertEqual(desktop.clipboard_text(),
                             "Aus der Zwischenablage\nZeit: 5. Januar 2025 um 14:30\nOriginal: 2025-01-05 14:30")
            self.assertIsNone(app.process.poll())


if __name__ == "__main__":
    unittest.main()
