#!/usr/bin/env python3
"""The figures of bench/x11_clipboard.py for the Wayland clipboard, under headless sway or KWin:
copy -> history entry with 5000 entries (median, 95th percentile), 20 copies 100 ms apart, idle
wake-ups and CPU over a minute, and `Mode` answers while the copying program is stopped.

    bench/wayland_clipboard.py [--binary build/clipmara] [--compositor sway|kwin] [--copies 60] [--idle 60]
"""

import argparse
import os
import signal
import statistics
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "bench"))

from x11_clipboard import call_time, copy_to_history, cpu_seconds, prefill, wakeups, woken  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    build = os.path.join(ROOT, "build")
    parser.add_argument("--binary", default=os.path.join(build, "clipmara"))
    parser.add_argument("--compositor", choices=("sway", "kwin"), default="sway")
    parser.add_argument("--copies", type=int, default=60)
    parser.add_argument("--idle", type=int, default=60)
    arguments = parser.parse_args()
    os.environ["CLIPMARA_BINARY"] = os.path.abspath(arguments.binary)
    os.environ["CLIPMARA_COPY_HELPER"] = os.path.join(build, "tests", "e2e", "clipmara-test-copy")
    os.environ["CLIPMARA_WAYLAND_COPY_HELPER"] = os.path.join(build, "tests", "e2e", "clipmara-wayland-copy")
    import harness
    import wayland_session

    rows = [f"| Wayland clipboard (headless {arguments.compositor}) | figure |", "|---|---|"]
    with wayland_session.WaylandSession(compositor=arguments.compositor) as session:
        prefill(session, 5000)
        session._own(session.root)  # Clipmara runs as another user when we are root
        app = session.start()
        times = sorted(copy_to_history(session, arguments.copies, session.wayland_copy))
        rows.append(f"| copy -> history entry, 5000 entries: median | {statistics.median(times):.1f} ms |")
        rows.append(f"| copy -> history entry, 5000 entries: 95th percentile | {times[int(len(times) * 0.95) - 1]:.1f} ms |")
        rows.append(f"| copy -> history entry: slowest of {len(times)} | {times[-1]:.1f} ms |")

        sources = []
        for number in range(20):
            sources.append(session.wayland_copy(f"measured burst {number}"))
            time.sleep(0.1)
        bursts = lambda: [entry["text"] for entry in session.history() if entry["text"].startswith("measured burst")]
        try:
            harness.wait_for(lambda: len(bursts()) >= 20, timeout=6)
        except AssertionError:
            pass  # reported as the count found
        for source in sources:
            source.kill()
        rows.append(f"| 20 copies 100 ms apart -> entries | {len(bursts())} |")

        time.sleep(2)  # let the last write settle
        pid = app.process.pid
        wake, cpu = wakeups(pid), cpu_seconds(pid)
        time.sleep(arguments.idle)
        wake, cpu = woken(wake, wakeups(pid)), cpu_seconds(pid) - cpu
        rows.append(f"| idle {arguments.idle} s: wake-ups (all threads) | {wake} ({wake / arguments.idle:.2f}/s) |")
        rows.append(f"| idle {arguments.idle} s: CPU | {100 * cpu / arguments.idle:.3f} % |")

        frozen = session.wayland_copy("copied, then stopped")
        os.kill(frozen.pid, signal.SIGSTOP)
        mode = ["--dest", "org.clipmara.Clipmara", "--object-path", "/Clipmara", "--method",
                "org.freedesktop.DBus.Properties.Get", "org.clipmara.Clipmara", "Mode"]
        slowest, deadline = 0.0, time.monotonic() + 3
        while time.monotonic() < deadline:
            spent, answer = call_time(session, mode)
            if "cuewise" not in answer:
                raise RuntimeError("no answer on the bus")
            slowest = max(slowest, spent)
        frozen.kill()
        rows.append(f"| source stopped after its copy: slowest `Mode` answer in 3 s (gdbus round trip) | {slowest:.0f} ms |")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
