"""Runs the real clipmara binary in a private desktop: Xvfb with a window manager, a session bus of
its own, and private HOME and XDG folders. Tests wait for files, outputs and bus answers with a
bounded poll, never with fixed sleeps."""

import glob
import json
import os
import select
import struct
import zlib
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

BINARY = os.environ.get("CLIPMARA_BINARY", "")
COPY_HELPER = os.environ.get("CLIPMARA_COPY_HELPER", "")
X11_TOOL = os.environ.get("CLIPMARA_X11_TOOL", "")
NOBODY = 65534
ARTIFACTS = os.environ.get("CLIPMARA_ARTIFACTS", os.path.join(tempfile.gettempdir(), "clipmara-artifacts"))


JOURNAL_MARK = b"Clipmara journal 1\n"
MAX_ENTRIES = 5000


def journal_records(path):
    """The changes a history journal holds, up to its first record cut short or damaged."""
    try:
        with open(path, "rb") as file:
            data = file.read()
    except OSError:
        return []
    if not data.startswith(JOURNAL_MARK):
        return []
    records, offset = [], len(JOURNAL_MARK)
    while offset + 8 <= len(data):
        length, crc = struct.unpack_from("<II", data, offset)
        payload = data[offset + 8:offset + 8 + length]
        if len(payload) < length or zlib.crc32(data[offset:offset + 4] + payload) != crc:
            break
        try:
            records.append(json.loads(payload))
        except ValueError:
            break
        offset += 8 + length
    return records


def read_history(history_file):
    """What a start of Clipmara loads: the history file, then every journal's changes beside it in
    the order they were made (the rules of HistoryReplay)."""
    try:
        with open(history_file, encoding="utf-8") as file:
            entries = json.load(file)
    except (FileNotFoundError, json.JSONDecodeError):
        entries = []
    journals = [journal_records(path) for path in sorted(glob.glob(os.path.join(os.path.dirname(history_file),
                                                                               "history-*.journal")))]
    present, gone, last_clear = {e["id"] for e in entries}, set(), float("-inf")
    heads = [0] * len(journals)
    while True:
        candidates = [i for i in range(len(journals)) if heads[i] < len(journals[i])]
        if not candidates:
            break
        index = min(candidates, key=lambda i: (journals[i][heads[i]]["at"], i))
        record = journals[index][heads[index]]
        heads[index] += 1
        change = record.get("change")
        if change == "added":
            entry = record["entry"]
            if entry["id"] in gone or entry["id"] in present or (record["at"] < last_clear and
                                                                   not entry.get("isPinned") is True):
                continue
            at = len(entries)
            while at > 0 and entries[at - 1]["timestamp"] > entry["timestamp"]:
                at -= 1
            entries.insert(at, entry)
            present.add(entry["id"])
        elif change == "fulfilled":
            if record["newId"] in present or record["newId"] in gone:
                entries = [e for e in entries if e["id"] != record["id"]]
                present.discard(record["id"])
                gone.add(record["id"])
                continue
            for position in range(len(entries) - 1, -1, -1):
                if entries[position]["id"] == record["id"]:
                    entries[position] = dict(entries[position], id=record["newId"], timestamp=record["at"],
                                             action=record["action"], isIntentFulfilled=True)
                    present.discard(record["id"])
                    present.add(record["newId"])
                    gone.add(record["id"])
                    break
        elif change == "deleted":
            entries = [e for e in entries if e["id"] != record["id"]]
            present.discard(record["id"])
            gone.add(record["id"])
        elif change == "cleared":
            # Pinned entries stay.
            entries = [e for e in entries if e.get("isPinned") is True]
            present, last_clear = {e["id"] for e in entries}, max(last_clear, record["at"])
        elif change == "pinned":
            entries = [dict(e, isPinned=True) if e["id"] == record["id"] and record["pinned"]
                       else ({k: v for k, v in e.items() if k != "isPinned"} if e["id"] == record["id"] else e)
                       for e in entries]
        elif change == "copiedBack":
            moved = [e for e in entries if e["id"] == record["id"]]
            if moved and moved[0]["timestamp"] != record["at"]:
                entries = [e for e in entries if e["id"] != record["id"]]
                entry = dict(moved[0], timestamp=record["at"])
                at = len(entries)
                while at > 0 and entries[at - 1]["timestamp"] > entry["timestamp"]:
                    at -= 1
                entries.insert(at, entry)
        # The oldest unpinned entries beyond the cap go.
        excess = len(entries) - MAX_ENTRIES
        if excess > 0:
            kept = []
            for entry in entries:
                if excess > 0 and entry.get("isPinned") is not True:
                    excess -= 1
                    present.discard(entry["id"])
                else:
                    kept.append(entry)
            entries = kept
    return entries


def read_line(stream, timeout=None):
    """The next line from a helper's pipe within the timeout (None: however long it takes): None when
    none came in time, "" at the pipe's end. Read a byte at a time from the pipe itself: a line that
    came along with an earlier one and waited in the file object's buffer would be invisible to select."""
    fd = stream.fileno()
    deadline = None if timeout is None else time.monotonic() + timeout
    line = b""
    while True:
        left = None if deadline is None else max(0.0, deadline - time.monotonic())
        if not select.select([fd], [], [], left)[0]:
            return None
        byte = os.read(fd, 1)
        line += byte
        if not byte or byte == b"\n":
            return line.decode(errors="replace")


def wait_for(condition, timeout=10.0, interval=0.02, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Desktop:
    """Xvfb + openbox (+ xcompmgr with `compositor`) + a private session bus and home. Use as a
    context manager."""

    def __init__(self, width=1280, height=800, window_manager=True, bus=True, home_of=None, compositor=False):
        """`home_of`: another Desktop whose home and XDG folders this one shares (a second session of
        the same user), with a display, bus and runtime directory of its own."""
        self.width, self.height = width, height
        self.window_manager, self.bus, self.compositor = window_manager, bus, compositor
        self.home_of = home_of
        self.processes = []

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="clipmara-e2e-")
        self.home = self.home_of.home if self.home_of else os.path.join(self.root, "home")
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            self.env.pop(name, None)
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.env.update(HOME=self.home, XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"), XDG_RUNTIME_DIR=runtime,
                        LANG="C.UTF-8", ASAN_OPTIONS="detect_leaks=0:abort_on_error=1")
        os.makedirs(self.home, exist_ok=True)
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.env["DISPLAY"] = ":" + number.decode().strip()
        if self.bus:
            bus = subprocess.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"],
                                 env=self.env, capture_output=True, text=True, check=True)
            address, pid = bus.stdout.split()[:2]
            self.env["DBUS_SESSION_BUS_ADDRESS"] = address
            self.bus_pid = int(pid)
        if self.window_manager:
            self.processes.append(subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL))
            wait_for(lambda: self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).returncode == 0
                     and "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]).stdout,
                     what="the window manager")
        if self.compositor:
            self.processes.append(subprocess.Popen(["xcompmgr"], env=self.env, stdout=subprocess.DEVNULL,
                                                   stderr=subprocess.DEVNULL))
            # Its window owns the compositing manager selection.
            wait_for(lambda: self.run(["xdotool", "search", "--name", "^xcompmgr$"]).stdout.strip(),
                     what="the compositing manager")
        return self

    def __exit__(self, *exc):
        for pid in self.clipboard_servers():
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        for process in reversed(self.processes):
            for pipe in (process.stdin, process.stdout):
                if pipe:
                    pipe.close()
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
        if self.bus:
            try:
                os.kill(self.bus_pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        shutil.rmtree(self.root, ignore_errors=True)

    def run(self, command, **kwargs):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, **kwargs)

    def spawn(self, command, **kwargs):
        kwargs.setdefault("env", self.env)
        process = subprocess.Popen(command, **kwargs)
        self.processes.append(process)
        return process

    # --- the clipboard ---

    def copy(self, text=None, html=None, secret=False, image=False, html_utf16=False, files=None, delay_ms=None,
             wm_class=None):
        """Offers a copy from a separate program, as a desktop application would; returns once it owns the clipboard.
        `files` adds a file manager's flavours for that URI; `delay_ms` makes the program answer each request late;
        `wm_class` (instance, class) makes it a program of that WM_CLASS, with a window shown."""
        command = [COPY_HELPER]
        if wm_class is not None:
            command += ["--wm-class", *wm_class]
        if files is not None:
            command += ["--files", files]
        if delay_ms is not None:
            command += ["--delay-ms", str(delay_ms)]
        if text is not None:
            command += ["--text", text]
        if html is not None:
            command += (["--html-utf16"] if html_utf16 else []) + ["--html", html]
        if secret:
            command.append("--secret")
        if image:
            command.append("--image")
        process = self.spawn(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        # Through read_line: the "served" lines that may follow at once stay in the pipe for wait_served.
        if read_line(process.stdout).strip() != "ready":
            raise RuntimeError("the copy helper did not take the clipboard")
        return process

    def release(self, process):
        """Ends a helper the test is done with and frees its pipe, so that long runs keep few open."""
        if process.stdout:
            process.stdout.close()
        if process.poll() is None:
            process.terminate()
        process.wait(10)
        self.processes.remove(process)

    @staticmethod
    def wait_served(copy_process, mime="text/plain", timeout=10.0):
        """Waits until a program read the copy's flavour (the helper says so on its output)."""
        deadline = time.monotonic() + timeout
        while True:
            line = read_line(copy_process.stdout, max(0.0, deadline - time.monotonic()))
            if not line:
                break
            if line.startswith("served " + mime):
                return
        raise AssertionError(f"nobody read the copy's {mime} within {timeout} s")

    def x11_tool(self, *arguments):
        """Starts the plain-xcb selection tool; returns once it owns its selection."""
        process = self.spawn([X11_TOOL, *map(str, arguments)], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if process.stdout.readline().strip() != "ready":
            raise RuntimeError("the X11 tool did not take its selection")
        return process

    def clipboard_targets(self):
        result = self.run(["xclip", "-o", "-selection", "clipboard", "-t", "TARGETS"], timeout=10)
        return result.stdout.split() if result.returncode == 0 else []

    def clipboard_servers(self):
        """The detached clipboard servers left on this display."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as file:
                    words = file.read().split(b"\0")
                with open(f"/proc/{pid}/environ", "rb") as file:
                    environment = file.read().split(b"\0")
                with open(f"/proc/{pid}/comm", "rb") as file:
                    name = file.read().strip()
            except OSError:
                continue
            # A separate server names itself in its arguments, the fork that serves on Wayland in its name.
            serving = b"--serve-clipboard" in words or name == b"clipmara-serve"
            if serving and ("DISPLAY=" + self.env["DISPLAY"]).encode() in environment:
                found.append(int(pid))
        return found

    def clipboard_text(self):
        result = self.run(["xclip", "-o", "-selection", "clipboard"], timeout=10)
        return result.stdout if result.returncode == 0 else None

    # --- the application ---

    @property
    def history_file(self):
        return os.path.join(self.env["XDG_DATA_HOME"], "Clipmara", "history.json")

    def history(self):
        """The history as a start would load it: the file and the journals beside it."""
        return read_history(self.history_file)

    def history_on_disk(self):
        """Every byte the history folder holds (the file and the journals), as text: to look for a trace."""
        folder = os.path.dirname(self.history_file)
        content = []
        for name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            path = os.path.join(folder, name)
            if os.path.isfile(path):
                with open(path, "rb") as file:
                    content.append(file.read().decode("utf-8", errors="replace"))
        return "\n".join(content)

    def history_file_only(self):
        """What the history file alone holds, without the journals not yet folded into it."""
        try:
            with open(self.history_file, encoding="utf-8") as file:
                return json.load(file)
        except (FileNotFoundError, json.JSONDecodeError):
            return []

    def wait_for_history(self, count, timeout=10.0):
        return wait_for(lambda: (lambda h: h if len(h) >= count else None)(self.history()), timeout,
                        what=f"{count} history entries")

    def start(self, extra_env=None, banner=True, unprivileged=False, arguments=(), preexec_fn=None):
        """Starts clipmara; `unprivileged` runs it as nobody when the tests run as root, so file
        permissions bind (it then has no session bus and keeps one instance with its lock file).
        A None value in `extra_env` removes that variable."""
        env = dict(self.env, **(extra_env or {}))
        env = {name: value for name, value in env.items() if value is not None}
        command = [BINARY, *arguments]
        if unprivileged and os.geteuid() == 0:
            for directory, _, files in os.walk(self.root):
                for name in [directory] + [os.path.join(directory, f) for f in files]:
                    os.lchown(name, NOBODY, NOBODY)
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            command = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups", BINARY, *arguments]
        out = os.path.join(self.root, f"stdout-{len(self.processes)}.txt")
        err = os.path.join(self.root, f"stderr-{len(self.processes)}.txt")
        with open(out, "w") as out_file, open(err, "w") as err_file:
            process = subprocess.Popen(command, env=env, stdout=out_file, stderr=err_file, preexec_fn=preexec_fn)
        self.processes.append(process)
        app = App(process, out, err)
        if banner:
            wait_for(lambda: app.stdout().count("━" * 34) >= 2 or process.poll() is not None, what="the banner")
            if process.poll() is not None:
                raise AssertionError(f"clipmara ended at start: {app.stderr()}")
        return app

    def dbus(self, *arguments):
        command = ["gdbus", "call", "--session", "--dest", "org.clipmara.Clipmara", "--object-path", "/Clipmara", *arguments]
        try:
            return self.run(command, timeout=10)
        except subprocess.TimeoutExpired:
            return subprocess.CompletedProcess(command, -1, "", "no answer within 10 s")

    def set_mode(self, mode):
        return self.dbus("--method", "org.freedesktop.DBus.Properties.Set", "org.clipmara.Clipmara", "Mode", f'<"{mode}">')

    def get_mode(self):
        result = self.dbus("--method", "org.freedesktop.DBus.Properties.Get", "org.clipmara.Clipmara", "Mode")
        return result.stdout.strip()

    def write_settings(self, **values):
        """Writes Clipmara.conf before the start with these keys."""
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "Clipmara")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "Clipmara.conf"), "w", encoding="utf-8") as file:
            file.write("[General]\n" + "".join(f"{key}={value}\n" for key, value in values.items()))

    def store_language(self, choice, code, **values):
        """Chooses the interface language before the start, as the menu's picker would."""
        self.write_settings(preferredLanguage=choice, AppleLanguages=code, **values)

    def window_named(self, name):
        """The id of a mapped window whose title is `name`, or None."""
        result = self.run(["xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"], timeout=10)
        ids = result.stdout.split()
        return ids[0] if ids else None

    def screenshot(self, name, window="root", timeout=20):
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, name + ".png")
        self.run(["import", "-window", window, path], timeout=timeout)
        return path

    def settled_screenshot(self, name, window="root", timeout=5.0):
        """A screenshot once animations have ended: two in a row that show the same pixels."""
        last = [None]

        def same():
            try:
                path = self.screenshot(name, window, timeout=8)
            except subprocess.TimeoutExpired:
                return None  # import now and then hangs on a busy server: try again
            pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True).stdout
            settled, last[0] = pixels == last[0], pixels
            return path if settled else None
        return wait_for(same, timeout, what=f"{name} to settle")


def xdg_open_stub(desktop, exit_code):
    """A folder holding an xdg-open that notes its arguments and exits with the code, to put first
    on the PATH: the desktop's handler for links, under the test's control."""
    folder = os.path.join(desktop.root, "bin")
    os.makedirs(folder, exist_ok=True)
    script = os.path.join(folder, "xdg-open")
    with open(script, "w") as file:
        file.write(f'#!/bin/sh\nprintf "%s\\n" "$*" >> "{desktop.root}/xdg-open.txt"\nexit {exit_code}\n')
    os.chmod(script, 0o755)
    # Every scheme has a program, whatever this machine has installed: xdg-open alone decides.
    query = os.path.join(folder, "xdg-mime")
    with open(query, "w") as file:
        file.write("#!/bin/sh\necho clipmara-test-handler.desktop\n")
    os.chmod(query, 0o755)
    return folder


def opened_links(desktop):
    try:
        with open(os.path.join(desktop.root, "xdg-open.txt"), encoding="utf-8") as file:
            return file.read().splitlines()
    except FileNotFoundError:
        return []


class App:
    def __init__(self, process, out, err):
        self.process, self.out, self.err = process, out, err

    def stdout(self):
        with open(self.out, encoding="utf-8", errors="replace") as file:
            return file.read()

    def stderr(self):
        with open(self.err, encoding="utf-8", errors="replace") as file:
            return file.read()

    def stop(self, sig=signal.SIGTERM, timeout=10):
        if self.process.poll() is None:
            self.process.send_signal(sig)
        return self.process.wait(timeout)


def needs_binary(test):
    return unittest.skipUnless(BINARY and os.path.exists(BINARY), "CLIPMARA_BINARY is not built")(test)
