"""An action the desktop cannot carry out says so and leaves the history entry open: the real
application under Xvfb, with an xdg-open that finds no handler and a notification server of the
test's own on the session bus."""

import os
import subprocess
import time
import unittest

from harness import Desktop, needs_binary, opened_links, read_line, wait_for, xdg_open_stub
from test_menu import with_tray

NOTIFICATIONS_HELPER = os.environ.get("CLIPMARA_NOTIFICATIONS_HELPER", "")
LINK = "https://example.org/clipmara/failing"


def next_notification(server, timeout=10.0):
    """The next notification other than the one saying that there is no tray (this desktop has none)."""
    deadline = time.monotonic() + timeout
    while True:
        line = read_line(server.stdout, max(0.0, deadline - time.monotonic()))
        if not line:
            break
        if line.startswith("notify ") and not line.startswith("notify Clipmara is running|"):
            return line[len("notify "):].rstrip("\n")
    raise AssertionError(f"no notification within {timeout} s")


def panel_window(desktop):
    found = desktop.run(["xdotool", "search", "--onlyvisible", "--name", "^Clipmara Action Panel$"])
    ids = found.stdout.split()
    return ids[0] if found.returncode == 0 and ids else None


@needs_binary
@unittest.skipUnless(NOTIFICATIONS_HELPER and os.path.exists(NOTIFICATIONS_HELPER), "no notification server helper")
class ActionFailureTest(unittest.TestCase):
    def test_a_link_nothing_opens_is_reported_and_not_fulfilled(self):
        with Desktop() as desktop:
            server = desktop.spawn([NOTIFICATIONS_HELPER], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            self.assertEqual(read_line(server.stdout).strip(), "ready")
            path = xdg_open_stub(desktop, 4) + os.pathsep + desktop.env.get("PATH", "/usr/bin:/bin")
            # A tray, so the menu does not open at start (as it does on a desktop without one).
            with_tray(desktop)
            wait_for(lambda: desktop.run(["xdotool", "search", "--class", "trayer"]).returncode == 0, what="the tray")
            app = desktop.start(extra_env={"PATH": path})
            desktop.run(["xdotool", "mousemove", "300", "300"])
            desktop.copy(LINK)
            panel = wait_for(lambda: panel_window(desktop), what="the panel")
            self.assertFalse(desktop.wait_for_history(1)[-1].get("isIntentFulfilled", False))

            # The only button: "Open in Browser", in the bottom row of the card.
            values = {}
            for line in desktop.run(["xdotool", "getwindowgeometry", "--shell", panel]).stdout.splitlines():
                name, _, value = line.partition("=")
                values[name] = value
            x, y = int(values["X"]) + 24, int(values["Y"]) + 16
            width, height = int(values["WIDTH"]) - 48, int(values["HEIGHT"]) - 48
            desktop.run(["xdotool", "mousemove", str(x + width // 2), str(y + height - 12 - 25), "click", "1"])

            self.assertEqual(next_notification(server), "No application could open the link|")
            self.assertEqual(opened_links(desktop), [LINK])

            # Saves come in order: once the next copy is on file, a mark of the first would be too.
            desktop.copy("just some words")
            history = desktop.wait_for_history(2)
            self.assertEqual(history[0]["text"], LINK)
            self.assertFalse(history[0].get("isIntentFulfilled", False))
            self.assertNotIn("action", history[0])
            self.assertIsNone(app.process.poll())


if __name__ == "__main__":
    unittest.main()
