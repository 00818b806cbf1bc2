#!/usr/bin/env python3
"""Measures the clipboard pipeline of the real binary and prints a table, for the X11 clipboard
(under Xvfb) or the Wayland one (under headless sway or KWin):

- copy by another program -> entry in the history file, with 5000 entries already recorded
  (median and 95th percentile);
- 20 copies 100 ms apart -> entries recorded;
- idle: wake-ups of Clipmara's threads (/proc/PID/task/*/schedstat) and CPU over a minute;
- with the copying program stopped (SIGSTOP) right after its copy: the slowest answer to the
  D-Bus `Mode` property over the next three seconds.

    bench/clipboard_pipeline.py [--backend x11|wayland] [--compositor sway|kwin] [--binary build/clipmara]
                                [--copies 60] [--idle 60]
"""

import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import time
import uuid

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))


def prefill(desktop, count):
    folder = os.path.dirname(desktop.history_file)
    os.makedirs(folder, exist_ok=True)
    entries = [{"id": str(uuid.uuid4()).upper(), "text": f"earlier copy number {i} with a few words", "timestamp": 7.0e8 + i,
                "mode": "cuewise", "isIntentFulfilled": False} for i in range(count)]
    with open(desktop.history_file, "w", encoding="utf-8") as file:
        json.dump(entries, file)
    if hasattr(desktop, "_own"):
        desktop._own(desktop.root)  # a Wayland session runs Clipmara as another user when we are root


def stamp(path):
    try:
        status = os.stat(path)
        return status.st_mtime_ns, status.st_size, status.st_ino
    except OSError:
        return None


class X11:
    name = "X11 clipboard (Xvfb)"

    def __init__(self, arguments):
        import harness
        self.desktop = harness.Desktop()

    def copy(self, text):
        """Returns the copying process once it owns the clipboard, and the text it copied."""
        return self.desktop.x11_tool("burst", 1, 0, text), text + " 1"

    def burst(self, count, gap_ms):
        return [self.desktop.x11_tool("burst", count, gap_ms, "burst copy")]

    def frozen_copy(self, text):
        return self.desktop.copy(text)


class Wayland:
    def __init__(self, arguments):
        import wayland_session
        self.name = f"Wayland clipboard (headless {arguments.compositor})"
        self.desktop = wayland_session.WaylandSession(compositor=arguments.compositor)

    def copy(self, text):
        return self.desktop.wayland_copy(text), text

    def burst(self, count, gap_ms):
        sources = []
        for number in range(1, count + 1):
            sources.append(self.desktop.wayland_copy(f"burst copy {number}"))
            time.sleep(gap_ms / 1000)
        return sources

    def frozen_copy(self, text):
        return self.desktop.wayland_copy(text)


def copy_to_history(backend, copies):
    desktop = backend.desktop
    times = []
    for number in range(copies):
        seen = stamp(desktop.history_file)
        source, text = backend.copy(f"measured copy {number}")
        began = time.perf_counter()
        while True:
            # The file is parsed only when it changed, so that looking costs Clipmara no CPU.
            now = stamp(desktop.history_file)
            if now != seen:
                seen = now
                history = desktop.history()
                if history and history[-1]["text"] == text:
                    break
            if time.perf_counter() - began > 5:
                raise RuntimeError(f"{text} was not recorded")
            time.sleep(0.0005)
        times.append((time.perf_counter() - began) * 1000)
        source.kill()
        source.wait()
    return times


def burst_entries(backend, count, gap_ms):
    import harness
    sources = backend.burst(count, gap_ms)

    def recorded():
        return sum(entry["text"].startswith("burst copy ") for entry in backend.desktop.history())
    try:
        harness.wait_for(lambda: recorded() >= count, timeout=6)
    except AssertionError:
        pass  # reported as the count found
    for source in sources:
        source.kill()
    return recorded()


def wakeups_by_thread(pid):
    """Times each thread was switched to (schedstat), by thread: a thread that ends must not count."""
    counts = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as file:
                counts[task] = int(file.read().split()[2])
        except OSError:
            pass
    return counts


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as file:
        fields = file.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def mode_answers_with_a_stopped_owner(backend):
    desktop = backend.desktop
    frozen = backend.frozen_copy("copied, then stopped")
    os.kill(frozen.pid, signal.SIGSTOP)
    slowest = 0.0
    deadline = time.monotonic() + 3
    while time.monotonic() < deadline:
        began = time.perf_counter()
        answer = desktop.get_mode()
        slowest = max(slowest, (time.perf_counter() - began) * 1000)
        if "cuewise" not in answer:
            raise RuntimeError("no answer on the bus")
    # What one gdbus call costs by itself, to tell it apart from waiting on Clipmara.
    began = time.perf_counter()
    desktop.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
                 "--method", "org.freedesktop.DBus.GetId"])
    baseline = (time.perf_counter() - began) * 1000
    frozen.kill()
    return slowest, baseline


def main():
    parser = argparse.ArgumentParser()
    build = os.path.join(ROOT, "build")
    parser.add_argument("--backend", choices=("x11", "wayland"), default="x11")
    parser.add_argument("--compositor", choices=("sway", "kwin"), default="sway")
    parser.add_argument("--binary", default=os.path.join(build, "clipmara"))
    parser.add_argument("--copies", type=int, default=60)
    parser.add_argument("--idle", type=int, default=60)
    arguments = parser.parse_args()
    os.environ["CLIPMARA_BINARY"] = os.path.abspath(arguments.binary)
    os.environ["CLIPMARA_COPY_HELPER"] = os.path.join(build, "tests", "e2e", "clipmara-test-copy")
    os.environ["CLIPMARA_X11_TOOL"] = os.path.join(build, "tests", "e2e", "clipmara-x11-tool")
    os.environ["CLIPMARA_WAYLAND_COPY_HELPER"] = os.path.join(build, "tests", "e2e", "clipmara-wayland-copy")

    backend = (Wayland if arguments.backend == "wayland" else X11)(arguments)
    rows = [f"| {backend.name} | figure |", "|---|---|"]
    with backend.desktop as desktop:
        prefill(desktop, 5000)
        app = desktop.start()
        times = sorted(copy_to_history(backend, arguments.copies))
        rows.append(f"| copy -> history entry, 5000 entries: median | {statistics.median(times):.1f} ms |")
        rows.append(f"| copy -> history entry, 5000 entries: 95th percentile | {times[int(len(times) * 0.95) - 1]:.1f} ms |")
        rows.append(f"| copy -> history entry: slowest of {len(times)} | {times[-1]:.1f} ms |")
        rows.append(f"| 20 copies 100 ms apart -> entries | {burst_entries(backend, 20, 100)} |")

        time.sleep(2)  # let the last write and any fade settle
        pid = app.process.pid
        wake, cpu = wakeups_by_thread(pid), cpu_seconds(pid)
        time.sleep(arguments.idle)
        after = wakeups_by_thread(pid)
        wake = sum(after[task] - count for task, count in wake.items() if task in after)
        cpu = cpu_seconds(pid) - cpu
        rows.append(f"| idle {arguments.idle} s: wake-ups (all threads) | {wake} ({wake / arguments.idle:.2f}/s) |")
        rows.append(f"| idle {arguments.idle} s: CPU | {100 * cpu / arguments.idle:.3f} % |")

        slowest, baseline = mode_answers_with_a_stopped_owner(backend)
        rows.append(f"| owner stopped after its copy: slowest `Mode` answer in 3 s (gdbus round trip) | {slowest:.0f} ms |")
        rows.append(f"| the same gdbus call to the bus itself, for comparison | {baseline:.0f} ms |")
    print("\n".join(rows))


if __name__ == "__main__":
    main()
