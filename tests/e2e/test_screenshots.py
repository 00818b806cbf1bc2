"""Screenshots of every kind of panel in the five languages, under openbox alone and under a
compositing manager, and of the menu, the Help and About dialogs and the history window; each one also checks that the panel
keeps inside its card size. People look at them (build/artifacts); the README's come from here.
Run with CLIPMARA_SCREENSHOTS=1."""

import json
import os
import subprocess
import time
import unittest
import uuid

from harness import ARTIFACTS, Desktop, needs_binary, wait_for
from test_menu import tray_icon, visible_window, window_gone, windows, with_tray
from test_panel import card_of, geometry, panel_window

# The history window's title in the five languages ("Historique Clipmara" puts the name last).
HISTORY_TITLE = "^Clipmara .|^Historique Clipmara$"
LANGUAGES = (("english", "en"), ("chinese", "zh-Hans"), ("japanese", "ja"), ("french", "fr"), ("german", "de"))
RICH_TEXT = "Release notes: cloud sync now keeps every device in step, and the history window finds any entry quickly."
KINDS = (
    ("url", {"text": "https://github.com/clipmara/clipmara"}),
    ("email", {"text": "someone@example.org"}),
    ("phone", {"text": "+86 138 0013 8000"}),
    ("datetime", {"text": "2025-10-09 10:53"}),
    ("color", {"text": "#FF8000"}),
    ("imageURL", {"text": "https://example.org/pictures/harbour-at-night.png"}),
    ("math", {"text": "12*(3+4)"}),
    ("geo", {"text": "48.858370, 2.294481"}),
    ("richHTML", {"text": RICH_TEXT, "html": f"<p><b>Release notes:</b> {RICH_TEXT[15:]}</p>"}),
    ("json", {"text": '{"name":"Clipmara","modes":["disabled","plainText","cuewise"]}'}),
)


def crop(path, name, x, y, width, height):
    os.makedirs(ARTIFACTS, exist_ok=True)
    out = os.path.join(ARTIFACTS, name + ".png")
    subprocess.run(["convert", path, "-crop", f"{width}x{height}+{x}+{y}", "+repage", out], check=True)
    return out


# Some ten minutes of panels: run on demand (CLIPMARA_SCREENSHOTS=1), when the look changes.
@needs_binary
@unittest.skipUnless(os.environ.get("CLIPMARA_SCREENSHOTS"), "set CLIPMARA_SCREENSHOTS=1 to take every screenshot")
class ScreenshotTest(unittest.TestCase):
    def panels(self, compositor):
        for choice, code in LANGUAGES:
            with self.subTest(language=choice, compositor=compositor), Desktop(compositor=compositor) as desktop:
                desktop.store_language(choice, code)
                desktop.start()
                desktop.run(["xdotool", "mousemove", "200", "160"])
                shown = None
                for index, (kind, copy) in enumerate(KINDS):
                    desktop.copy(**copy)
                    desktop.wait_for_history(index + 1)
                    panel = wait_for(lambda: (lambda p: p if p and p != shown else None)(panel_window(desktop)),
                                     what=f"the {kind} panel")
                    shown = panel
                    x, y, width, height = geometry(desktop, panel)
                    card_x, card_y, card_width, _ = card_of(desktop, panel)
                    self.assertEqual(card_width, 280, kind)
                    # The pointer on the header holds the panel while it is photographed.
                    desktop.run(["xdotool", "mousemove", str(card_x + 120), str(card_y + 20)])
                    name = f"panel-{code}-{'xcompmgr' if compositor else 'openbox'}-{kind}"
                    crop(desktop.settled_screenshot(name + "-desktop", timeout=20), name, x, y, width, height)
                    desktop.run(["xdotool", "mousemove", "200", "160"])

    def test_every_panel_in_every_language_under_openbox(self):
        self.panels(compositor=False)

    def test_every_panel_in_every_language_under_a_compositor(self):
        self.panels(compositor=True)

    def test_menu_dialogs_and_history_window(self):
        for compositor in (False, True):
            suffix = "xcompmgr" if compositor else "openbox"
            for choice, code in LANGUAGES:
                with self.subTest(language=choice, compositor=compositor), Desktop(compositor=compositor) as desktop:
                    with_tray(desktop)
                    desktop.store_language(choice, code)
                    desktop.start()
                    # Every kind once: a type chip for each, so the chips take several lines.
                    for index, (_, copy) in enumerate(KINDS):
                        desktop.copy(**copy)
                        desktop.wait_for_history(index + 1)
                    icon = tray_icon(desktop)

                    def open_menu():
                        # A click right after the menu closed is not always taken: clicked again
                        # until it shows.
                        def shown():
                            found = windows(desktop, "--onlyvisible", "--name", "^Clipmara$")
                            if found:
                                return found[0]
                            desktop.run(["xdotool", "mousemove", "--window", icon, "8", "8", "click", "1"])
                            return None
                        return wait_for(shown, interval=0.5, what="the menu")
                    menu = open_menu()
                    desktop.settled_screenshot(f"menu-{code}-{suffix}", menu, timeout=20)
                    desktop.run(["xdotool", "key", "Escape"])
                    window_gone(desktop, "^Clipmara$")
                    # From the bottom of the menu: Quit, About, Help.
                    for dialog_name, ups in (("about", 2), ("help", 3)):
                        menu = open_menu()
                        desktop.run(["xdotool", "key", "--delay", "60", *(["Up"] * ups), "Return"])
                        dialog = wait_for(lambda: next((w for w in windows(desktop, "--onlyvisible", "--name", "^Clipmara$")
                                                        if w != menu), None), what=f"the {dialog_name} dialog")
                        desktop.settled_screenshot(f"{dialog_name}-{code}-{suffix}", dialog, timeout=20)
                        # A real key to the active dialog; one sent to a window is not always seen.
                        wait_for(lambda: desktop.run(["xdotool", "getactivewindow"]).stdout.strip() == dialog,
                                 what=f"the {dialog_name} dialog to be active")
                        desktop.run(["xdotool", "key", "Escape"])
                        wait_for(lambda: dialog not in windows(desktop, "--onlyvisible", "--name", "^Clipmara$"),
                                 what=f"the {dialog_name} dialog to close")
                    self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.ShowHistory").returncode, 0)
                    window = visible_window(desktop, HISTORY_TITLE)
                    # The second row selected and pinned, so its pin shows beside the numbers.
                    desktop.run(["xdotool", "key", "--delay", "60", "Down", "Down", "ctrl+p"])
                    wait_for(lambda: any(e.get("isPinned") is True for e in desktop.history()), what="the pin")
                    desktop.settled_screenshot(f"history-{code}-{suffix}", window, timeout=20)

    def test_history_window_with_5000_entries_recorded_in_mixed_languages(self):
        # The same kinds recorded under five interface languages, as a long-used history holds them.
        labels = (("Color", "Copy HEX"), ("Farbe", "HEX kopieren"), ("颜色值", "复制 HEX"), ("色", None),
                  ("URL", "Open in Browser"), ("链接", "浏览器打开"), ("Téléphone", None), ("電話", None), (None, None))
        now = time.time() - 978307200  # seconds since 2001, as the file counts them
        entries = []
        for i in range(5000):
            label, action = labels[i % len(labels)]
            entry = {"id": str(uuid.uuid4()).upper(), "text": f"entry {i}\nsecond line of entry {i}",
                     "timestamp": now - (5000 - i) * 60, "mode": "cuewise" if label else "plainText",
                     "isIntentFulfilled": action is not None}
            if label:
                entry["detectedType"] = label
            if action:
                entry["action"] = action
            entries.append(entry)
        for choice, code in (("english", "en"), ("german", "de")):
            with self.subTest(language=choice), Desktop(compositor=True) as desktop:
                os.makedirs(os.path.dirname(desktop.history_file))
                with open(desktop.history_file, "w", encoding="utf-8") as file:
                    json.dump(entries, file)
                desktop.store_language(choice, code)
                desktop.start()
                self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.ShowHistory").returncode, 0)
                window = visible_window(desktop, HISTORY_TITLE)
                desktop.run(["xdotool", "key", "Down"])
                desktop.settled_screenshot(f"history-5000-{code}", window, timeout=20)


if __name__ == "__main__":
    unittest.main()
