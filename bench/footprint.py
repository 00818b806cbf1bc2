#!/usr/bin/env python3
"""Measures the real binary under Xvfb and prints a table: start to banner, resident memory after
start and after many copies, CPU while idle, and the time from reading a copy to its entry on disk
with a full history.

    bench/footprint.py [--binary build/clipmara] [--copies 1000] [--idle 60] [--no-tray]

The desktop has a system tray, as most have; without one (--no-tray) Clipmara shows its menu window
once at start, which is measured with it.
"""

import argparse
import json
import os
import statistics
import sys
import time
import uuid

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "clipmara"))
    parser.add_argument("--helper", default=os.path.join(ROOT, "build", "tests", "e2e", "clipmara-test-copy"))
    parser.add_argument("--copies", type=int, default=1000)
    parser.add_argument("--idle", type=int, default=60)
    parser.add_argument("--starts", type=int, default=7)
    parser.add_argument("--no-tray", action="store_true")
    arguments = parser.parse_args()
    os.environ["CLIPMARA_BINARY"] = os.path.abspath(arguments.binary)
    os.environ["CLIPMARA_COPY_HELPER"] = os.path.abspath(arguments.helper)
    import harness
    from test_menu import tray_icon, with_tray

    rows = []
    with harness.Desktop() as desktop:
        starts = []
        for _ in range(arguments.starts):
            began = time.perf_counter()
            app = desktop.start()
            starts.append((time.perf_counter() - began) * 1000)
            app.stop()
        rows.append(("start to banner (median of %d)" % len(starts), "%.0f ms" % statistics.median(starts), "< 150 ms"))

        if not arguments.no_tray:
            with_tray(desktop)
        app = desktop.start()
        if not arguments.no_tray:
            tray_icon(desktop)
        time.sleep(2)
        pid = app.process.pid
        rows.append(("resident memory after start", "%.1f MB" % rss_mb(pid), "< 32 MB"))

        before = cpu_seconds(pid)
        time.sleep(arguments.idle)
        idle = (cpu_seconds(pid) - before) / arguments.idle * 100
        rows.append(("CPU while idle for %d s" % arguments.idle, "%.3f %%" % idle, "< 0.1 %"))

        previous = None
        for index in range(arguments.copies):
            copy = desktop.copy(f"copy number {index} https://example.org/{index}")
            desktop.wait_served(copy)
            # The last copy lost the clipboard to this one: end it and close its pipe.
            if previous:
                desktop.release(previous)
            previous = copy
        desktop.wait_for_history(arguments.copies, timeout=60)
        rows.append(("resident memory after %d copies" % arguments.copies, "%.1f MB" % rss_mb(pid), "< 40 MB"))
        app.stop()

        entries = [{"id": str(uuid.uuid4()).upper(), "text": f"entry {i} " + "x" * 80, "timestamp": 700000000.0 + i,
                    "mode": "cuewise", "isIntentFulfilled": False} for i in range(5000)]
        with open(desktop.history_file, "w") as file:
            json.dump(entries, file)
        app = desktop.start()
        latencies = []
        for index in range(20):
            size = os.stat(desktop.history_file).st_mtime_ns
            copy = desktop.copy(f"timed copy {index}")
            desktop.wait_served(copy)
            read = time.perf_counter()
            harness.wait_for(lambda: os.stat(desktop.history_file).st_mtime_ns != size, interval=0.0005)
            latencies.append((time.perf_counter() - read) * 1000)
        rows.append(("read of a copy to its entry on disk, 5000 entries (median of 20)",
                     "%.1f ms" % statistics.median(latencies), "< 20 ms"))
        app.stop()

    width = max(len(row[0]) for row in rows)
    print(f"{'measure':<{width}}  {'figure':>10}  target")
    for name, figure, target in rows:
        print(f"{name:<{width}}  {figure:>10}  {target}")


if __name__ == "__main__":
    main()
