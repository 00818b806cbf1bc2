"""The layers of the source tree, checked from its includes: what may include what."""

import os
import re
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get("CLIPMARA_SOURCE_DIR", Path(__file__).resolve().parents[2])) / "src"

# The core, each folder seeing only those before it; none of it sees Qt or the desktop.
CORE = ["base", "ports", "localization", "detection", "detectors", "text", "actions", "history", "app"]
# The windows, each folder seeing only those before it.
UI = ["common", "dialogs", "panel", "menu", "history", "shell"]
UI_PEERS = {"panel", "menu", "history"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
DESKTOP_HEADERS = re.compile(r"^(xcb/|X11/|wayland-|Q[tD]?DBus|QDBus|QtDBus/)")


def sources():
    for path in sorted(SOURCE.rglob("*")):
        if path.suffix in (".h", ".cpp", ".c"):
            yield path, path.relative_to(SOURCE).parts, path.read_text(encoding="utf-8", errors="replace")


def includes(text):
    return [(kind == '"', name) for kind, name in INCLUDE.findall(text)]


class LayoutTest(unittest.TestCase):
    def test_the_core_sees_no_qt_no_desktop_and_only_folders_before_its_own(self):
        problems = []
        for path, parts, text in sources():
            if parts[0] not in CORE:
                continue
            allowed = CORE[: CORE.index(parts[0]) + 1]
            for quoted, name in includes(text):
                top = name.split("/")[0]
                if not quoted and (name.startswith("Q") or DESKTOP_HEADERS.match(name)):
                    problems.append(f"{path}: <{name}>")
                elif quoted and "/" in name and top not in allowed:
                    problems.append(f'{path}: "{name}"')
        self.assertEqual(problems, [])

    def test_the_windows_call_no_desktop_directly_and_include_nothing_above_them(self):
        problems = []
        for path, parts, text in sources():
            if parts[0] != "ui" or len(parts) < 3:
                continue
            folder = parts[1]
            below = UI[: UI.index(folder)]
            for quoted, name in includes(text):
                pieces = name.split("/")
                if not quoted and DESKTOP_HEADERS.match(name):
                    problems.append(f"{path}: <{name}>")
                elif quoted and pieces[0] == "ui" and pieces[1] != folder:
                    if pieces[1] not in below or (folder in UI_PEERS and pieces[1] in UI_PEERS):
                        problems.append(f'{path}: "{name}"')
                elif quoted and pieces[0] == "platform" and folder != "shell":
                    problems.append(f'{path}: "{name}"')
            if re.search(r"\bxcb_\w+\s*\(", text):
                problems.append(f"{path}: calls xcb")
        self.assertEqual(problems, [])

    def test_x11_and_wayland_do_not_include_each_other(self):
        problems = []
        for path, parts, text in sources():
            if parts[:2] not in (("platform", "x11"), ("platform", "wayland")):
                continue
            other = "wayland" if parts[1] == "x11" else "x11"
            for quoted, name in includes(text):
                if quoted and name.startswith(f"platform/{other}/"):
                    problems.append(f'{path}: "{name}"')
        self.assertEqual(problems, [])

    def test_nothing_below_the_desktop_adapters_includes_them_or_the_windows(self):
        problems = []
        for path, parts, text in sources():
            if parts[0] != "platform":
                continue
            for quoted, name in includes(text):
                if quoted and name.startswith("ui/"):
                    problems.append(f'{path}: "{name}"')
        self.assertEqual(problems, [])


if __name__ == "__main__":
    unittest.main()
