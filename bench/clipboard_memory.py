#!/usr/bin/env python3
"""Measures what the real binary keeps resident after large copies, and prints a table:

- 20 copies of 6 MB (each a different text) on X11 (Xvfb) and on headless sway: resident memory
  before and after, the growth beside its target of 30 MB;
- 5 copies on X11 whose TARGETS list 200 000 atom ids nobody named: the growth beside its target of 5 MB.

Resident memory is VmRSS once the copy is in the history file and the process is quiet again.

    bench/clipboard_memory.py [--binary build/clipmara] [--copies 20] [--megabytes 6] [--cases x11,atoms,sway]
"""

import argparse
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as file:
        for line in file:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmRSS")


def settled_resident_mb(pid, quiet=1.5):
    """VmRSS once it has not moved by more than 1 MB for `quiet` seconds (the saver done)."""
    last, since = resident_mb(pid), time.monotonic()
    while time.monotonic() - since < quiet:
        time.sleep(0.25)
        now = resident_mb(pid)
        if abs(now - last) > 1:
            last, since = now, time.monotonic()
    return last


def newest_starts_with(desktop, prefix):
    history = desktop.history()
    return bool(history) and history[-1]["text"].startswith(prefix)


def large_copies(desktop, app, copy_file, copies, megabytes):
    import harness
    path = os.path.join(desktop.root, "large.txt")
    line = "a line of a large copy, with words and numbers 0123456789\n"
    before = None
    for number in range(copies + 1):
        prefix = f"large copy {number}\n"
        with open(path, "w") as file:
            file.write(prefix + line * (megabytes * 1024 * 1024 // len(line)))
        copy_file(path)
        harness.wait_for(lambda: newest_starts_with(desktop, prefix), timeout=120, what=f"copy {number} recorded")
        if number == 0:  # the first warms up the path every later copy takes
            before = settled_resident_mb(app.process.pid)
    return before, settled_resident_mb(app.process.pid)


def main():
    parser = argparse.ArgumentParser()
    build = os.path.join(ROOT, "build")
    parser.add_argument("--binary", default=os.path.join(build, "clipmara"))
    parser.add_argument("--copies", type=int, default=20)
    parser.add_argument("--megabytes", type=int, default=6)
    parser.add_argument("--cases", default="x11,atoms,sway")
    arguments = parser.parse_args()
    os.environ["CLIPMARA_BINARY"] = os.path.abspath(arguments.binary)
    os.environ["CLIPMARA_COPY_HELPER"] = os.path.join(build, "tests", "e2e", "clipmara-test-copy")
    os.environ["CLIPMARA_X11_TOOL"] = os.path.join(build, "tests", "e2e", "clipmara-x11-tool")
    os.environ["CLIPMARA_WAYLAND_COPY_HELPER"] = os.path.join(build, "tests", "e2e", "clipmara-wayland-copy")
    import harness
    import wayland_session

    cases = arguments.cases.split(",")
    rows = ["| resident memory | before | after | growth | target |", "|---|---|---|---|---|"]
    if "x11" in cases:
        with harness.Desktop() as desktop:
            app = desktop.start()

            def xclip(path):
                desktop.spawn(["xclip", "-selection", "clipboard", "-i", path]).wait(60)

            before, after = large_copies(desktop, app, xclip, arguments.copies, arguments.megabytes)
            rows.append(f"| X11: {arguments.copies} copies of {arguments.megabytes} MB | {before:.1f} MB | {after:.1f} MB | "
                        f"{after - before:+.1f} MB | 30 MB |")

    if "atoms" in cases:
        with harness.Desktop() as desktop:
            app = desktop.start()
            owner = desktop.x11_tool("atoms", 10, 1_000_000, "warm-up")
            harness.wait_for(lambda: desktop.history() and desktop.history()[-1]["text"] == "warm-up", what="warm-up")
            owner.kill()
            before = settled_resident_mb(app.process.pid)
            for number in range(5):
                text = f"atoms {number}"
                owner = desktop.x11_tool("atoms", 200_000, 2_000_000 + number * 200_000, text)
                harness.wait_for(lambda: desktop.history() and desktop.history()[-1]["text"] == text, timeout=120,
                                 what=text)
                owner.kill()
            after = settled_resident_mb(app.process.pid)
            rows.append(f"| X11: 5 copies listing 200 000 unknown atoms | {before:.1f} MB | {after:.1f} MB | "
                        f"{after - before:+.1f} MB | 5 MB |")

    if "sway" in cases:
        why_not = wayland_session.unavailable()
        if why_not:
            rows.append(f"| sway: {why_not} | | | | |")
        else:
            with wayland_session.WaylandSession() as session:
                app = session.start()
                before, after = large_copies(session, app, session.wl_copy_file, arguments.copies, arguments.megabytes)
                rows.append(f"| sway: {arguments.copies} copies of {arguments.megabytes} MB | {before:.1f} MB | "
                            f"{after:.1f} MB | {after - before:+.1f} MB | 30 MB |")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
