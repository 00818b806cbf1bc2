#!/usr/bin/env python3
"""Measures how long Clipmara takes to quit with a 25 MB history (5000 entries, a few of them
multi-megabyte copies), under Xvfb: from SIGTERM (what Quit does) to the end of the process, in four
situations, and checks that the history on disk is whole afterwards.

    bench/quit_time.py [--binary build/clipmara] [--runs 5] [--megabytes 25]
"""

import argparse
import json
import os
import signal
import statistics
import sys
import time
import uuid

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))


def big_history(megabytes):
    entries = []
    big = 4
    per_big = (megabytes - 1) * 1024 * 1024 // big
    for number in range(5000):
        text = (f"multi-megabyte copy {number} " + "lorem ipsum dolor sit amet " * (per_big // 27)) if number % 1250 == 0 \
            else f"copy number {number} https://example.org/{number}"
        entries.append({"id": str(uuid.uuid4()).upper(), "text": text, "timestamp": 757382400.0 + number, "mode": "cuewise",
                        "detectedType": None, "action": None, "isIntentFulfilled": False})
    for entry in entries:
        for key in ("detectedType", "action"):
            if entry[key] is None:
                del entry[key]
    return json.dumps(entries, separators=(",", ":"), ensure_ascii=False)


def quit_once(desktop, situation, content):
    os.makedirs(os.path.dirname(desktop.history_file), exist_ok=True)
    with open(desktop.history_file, "w", encoding="utf-8") as file:
        file.write(content)
    app = desktop.start()
    # Quitting is measured once Clipmara has settled: its event loop answers the bus.
    import harness
    harness.wait_for(lambda: desktop.get_mode() == "(<'cuewise'>,)", what="an answer on the bus")
    expected = 5000
    if situation == "history window opened and closed":
        desktop.dbus("--method", "org.clipmara.Clipmara.ShowHistory")
        window = harness.wait_for(lambda: desktop.window_named("Clipmara Clipboard History"), what="the window")
        desktop.run(["xdotool", "windowunmap", window])
    if situation.startswith("right after a copy"):
        desktop.copy(f"the copy before quitting {time.monotonic()}")
        # The entry is recorded and its save has started: wait until the save is under way.
        began = time.monotonic()
        folder = os.path.dirname(desktop.history_file)
        while not any(name.startswith(".history.json.saving-") for name in os.listdir(folder)):
            if time.monotonic() - began > 10:
                break
            time.sleep(0.001)
    began = time.perf_counter()
    app.process.send_signal(signal.SIGTERM)
    status = app.process.wait(60)
    elapsed = (time.perf_counter() - began) * 1000
    with open(desktop.history_file, encoding="utf-8") as file:
        history = json.load(file)
    whole = status == 0 and len(history) == expected
    if situation.startswith("right after a copy"):
        whole = status == 0 and history[-1]["text"].startswith("the copy before quitting")
    return elapsed, whole


def main():
    parser = argparse.ArgumentParser()
    build = os.path.join(ROOT, "build")
    parser.add_argument("--binary", default=os.path.join(build, "clipmara"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--megabytes", type=int, default=25)
    arguments = parser.parse_args()
    os.environ["CLIPMARA_BINARY"] = os.path.abspath(arguments.binary)
    os.environ["CLIPMARA_COPY_HELPER"] = os.path.join(build, "tests", "e2e", "clipmara-test-copy")
    import harness

    content = big_history(arguments.megabytes)
    print(f"history: {len(content.encode()) / 1e6:.1f} MB, 5000 entries")
    print("| situation | median | max | history whole |")
    print("|---|---|---|---|")
    for situation in ("idle", "history window opened and closed", "right after a copy (save in progress)"):
        times, whole = [], True
        for _ in range(arguments.runs):
            with harness.Desktop() as desktop:
                elapsed, ok = quit_once(desktop, situation, content)
            times.append(elapsed)
            whole = whole and ok
        print(f"| {situation} | {statistics.median(times):.0f} ms | {max(times):.0f} ms | {'yes' if whole else 'NO'} |")


if __name__ == "__main__":
    main()
