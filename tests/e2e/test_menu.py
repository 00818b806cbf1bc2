"""The tray menu and the history window driven as a user would: a tray host, clicks on the tray
icon, keys in the menu and the history window, screenshots of both in English and Chinese."""

import os
import subprocess
import unittest

from harness import X11_TOOL, Desktop, needs_binary, wait_for

# The check mark beside a conversion preview; nothing else in the menu has this green.
PREVIEW_GREEN = (0x28, 0xa7, 0x45)


def with_tray(desktop):
    """A tray host, started and announced: Clipmara started after it docks its icon once. Started
    while the tray announces itself, it docks twice, and the first icon's window goes at once."""
    announced = desktop.spawn([X11_TOOL, "tray"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if announced.stdout.readline().strip() != "listening":
        raise RuntimeError("the X11 tool does not watch for the tray")
    desktop.spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                   "--SetDockType", "true", "--transparent", "false"],
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if announced.stdout.readline().strip() != "ready":
        raise RuntimeError("the tray did not announce itself")


def windows(desktop, *search):
    result = desktop.run(["xdotool", "search", *search])
    return result.stdout.split() if result.returncode == 0 else []


def geometry(desktop, window):
    values = {}
    for line in desktop.run(["xdotool", "getwindowgeometry", "--shell", window]).stdout.splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values


def tray_icon(desktop):
    """The icon Clipmara docked into the tray host: its small window of class clipmara."""
    def find():
        for window in windows(desktop, "--class", "^clipmara$"):
            frame = geometry(desktop, window)
            if 0 < frame.get("WIDTH", 0) <= 64 and 0 < frame.get("HEIGHT", 0) <= 64 and frame.get("Y", -1) >= 0 \
                    and frame.get("X", -1) >= 0 and frame.get("WIDTH") == frame.get("HEIGHT"):
                return window
        return None
    return wait_for(find, timeout=15, what="the tray icon")


def visible_window(desktop, name, timeout=10):
    return wait_for(lambda: (windows(desktop, "--onlyvisible", "--name", name) or [None])[0], timeout,
                    what=f"the window {name!r}")


def window_gone(desktop, name):
    wait_for(lambda: not windows(desktop, "--onlyvisible", "--name", name), what=f"{name!r} to close")


def keys(desktop, *names):
    desktop.run(["xdotool", "key", "--delay", "60", *names])


def shot(desktop, name, window):
    return desktop.screenshot(name, window=window)


def has_colour(path, colour, tolerance=24, minimum=6):
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    count = 0
    for i in range(0, len(raw) - 2, 3):
        if all(abs(raw[i + k] - colour[k]) <= tolerance for k in range(3)):
            count += 1
            if count >= minimum:
                return True
    return False


@needs_binary
class MenuTest(unittest.TestCase):
    def test_menu_switches_mode_shows_the_preview_and_the_history_window_searches_and_deletes(self):
        with Desktop() as desktop:
            with_tray(desktop)
            desktop.start()
            icon = tray_icon(desktop)
            desktop.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "1"])
            menu = visible_window(desktop, "^Clipmara$")
            self.assertEqual(geometry(desktop, menu)["WIDTH"], 280)
            self.assertFalse(has_colour(shot(desktop, "menu-en-waiting", menu), PREVIEW_GREEN))

            # Down moves into the mode rows (Disabled, Plain Text); Return chooses.
            keys(desktop, "Down", "Down", "Return")
            wait_for(lambda: "plainText" in desktop.get_mode(), what="plain-text mode")

            desktop.copy("  spaced   words  \n\n\n\nin plain text")
            history = desktop.wait_for_history(1)
            self.assertEqual(history[0]["mode"], "plainText")
            wait_for(lambda: has_colour(shot(desktop, "menu-en", menu), PREVIEW_GREEN), what="the preview line")

            desktop.copy("https://example.org/first")
            desktop.wait_for_history(2)
            desktop.copy("https://example.org/second")
            desktop.wait_for_history(3)

            # Escape closes the menu; a click on the icon opens it again, Up goes to the last rows.
            keys(desktop, "Escape")
            window_gone(desktop, "^Clipmara$")
            desktop.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "1"])
            visible_window(desktop, "^Clipmara$")
            keys(desktop, "Up", "Up", "Up", "Up", "Return")
            window = visible_window(desktop, "Clipmara Clipboard History")
            frame = geometry(desktop, window)
            self.assertEqual((frame["WIDTH"], frame["HEIGHT"]), (380, 520))
            shot(desktop, "history-en", window)

            # The search field has the focus: the search keeps the first link only; Down and Delete remove it.
            desktop.run(["xdotool", "type", "--delay", "50", "first"])
            shot(desktop, "history-en-search", window)
            keys(desktop, "Down", "Delete")
            wait_for(lambda: len(desktop.history()) == 2, what="the deleted entry")
            self.assertNotIn("https://example.org/first", [entry["text"] for entry in desktop.history()])

            keys(desktop, "Escape")
            window_gone(desktop, "Clipmara Clipboard History")

    def test_chinese_menu_and_history_window(self):
        with Desktop() as desktop:
            with_tray(desktop)
            desktop.store_language("chinese", "zh-Hans")
            desktop.start()
            desktop.copy("https://example.org/中文")
            desktop.wait_for_history(1)
            desktop.copy("#FF8000")
            desktop.wait_for_history(2)
            icon = tray_icon(desktop)
            desktop.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "1"])
            menu = visible_window(desktop, "^Clipmara$")
            shot(desktop, "menu-zh", menu)
            self.assertEqual(geometry(desktop, menu)["WIDTH"], 280)
            keys(desktop, "Escape")
            self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.ShowHistory").returncode, 0)
            # The title is "Clipmara 剪贴板历史"; xdotool matches names as bytes, so only its start.
            window = visible_window(desktop, "^Clipmara .")
            shot(desktop, "history-zh", window)

    def test_a_new_language_from_the_picker_restarts_into_it(self):
        with Desktop() as desktop:
            with_tray(desktop)
            first = desktop.start()
            icon = tray_icon(desktop)
            desktop.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "1"])
            visible_window(desktop, "^Clipmara$")
            # From the bottom: Quit, About, Help, History, then the language picker; Down picks English.
            keys(desktop, "Up", "Up", "Up", "Up", "Up", "Down")
            alert = wait_for(lambda: (windows(desktop, "--onlyvisible", "--name", "^Clipmara$")[1:] or [None])[0],
                             what="the restart alert")
            shot(desktop, "restart-alert-en", alert)
            config = os.path.join(desktop.env["XDG_CONFIG_HOME"], "Clipmara", "Clipmara.conf")
            with open(config, encoding="utf-8") as file:
                self.assertIn("preferredLanguage=english", file.read())
            # "Later" has the focus; Tab reaches "Restart Now".
            keys(desktop, "Tab", "Return")
            self.assertEqual(first.process.wait(15), 0)
            wait_for(lambda: "cuewise" in desktop.get_mode(), timeout=15, what="the relaunched instance")
            self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.Quit").returncode, 0)


if __name__ == "__main__":
    unittest.main()
