#!/usr/bin/env python3
"""Measures the time from a copy by another program to its entry in the history file, under Xvfb
(X11 clipboard) and under headless sway (Wayland data-control), and prints both.

    bench/change_to_history.py [--binary build/clipmara] [--copies 40]

The clipboard is polled twice a second, so both figures are dominated by that interval: about a
quarter of a second on average, never more than half a second plus the handling.
"""

import argparse
import os
import random
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))


def measure(session, copy, copies):
    times = []
    for number in range(copies):
        text = f"measured copy {number}"
        # Copies at random moments of the poll cycle, as people make them.
        time.sleep(random.uniform(0, 0.5))
        copy(session, text)
        began = time.perf_counter()  # the copy owns the clipboard from here on
        while not session.history() or session.history()[-1]["text"] != text:
            if time.perf_counter() - began > 5:
                raise RuntimeError(f"{text} was not recorded")
            time.sleep(0.002)
        times.append((time.perf_counter() - began) * 1000)
    return times


def row(name, times):
    times = sorted(times)
    p90 = times[int(len(times) * 0.9) - 1]
    return f"| {name} | {statistics.median(times):.0f} ms | {p90:.0f} ms | {times[-1]:.0f} ms | {len(times)} |"


def main():
    parser = argparse.ArgumentParser()
    build = os.path.join(ROOT, "build")
    parser.add_argument("--binary", default=os.path.join(build, "clipmara"))
    parser.add_argument("--copies", type=int, default=40)
    arguments = parser.parse_args()
    os.environ["CLIPMARA_BINARY"] = os.path.abspath(arguments.binary)
    os.environ["CLIPMARA_COPY_HELPER"] = os.path.join(build, "tests", "e2e", "clipmara-test-copy")
    os.environ["CLIPMARA_WAYLAND_COPY_HELPER"] = os.path.join(build, "tests", "e2e", "clipmara-wayland-copy")
    import harness
    import wayland_session

    rows = ["| copy to history entry | median | 90 % | max | copies |", "|---|---|---|---|---|"]
    with harness.Desktop() as desktop:
        desktop.start()
        rows.append(row("Xvfb, X11 clipboard (clipmara-test-copy)",
                        measure(desktop, lambda d, text: d.copy(text), arguments.copies)))
    why_not = wayland_session.unavailable()
    if why_not:
        rows.append(f"| headless sway: not measured ({why_not}) | | | | |")
    else:
        with wayland_session.WaylandSession() as session:
            session.start()
            rows.append(row("headless sway, Wayland data-control (clipmara-wayland-copy)",
                            measure(session, lambda s, text: s.wayland_copy(text), arguments.copies)))
            rows.append(row("headless sway, Wayland data-control (wl-copy)",
                            measure(session, lambda s, text: s.wl_copy(text), arguments.copies)))
    print("\n".join(rows))


if __name__ == "__main__":
    main()
