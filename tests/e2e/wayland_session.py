"""A headless Wayland desktop for end-to-end tests: sway (wlroots) or mutter (GNOME) with Xwayland,
a private session bus and private HOME and XDG folders. sway refuses to run as root, so when the
tests run as root everything of the session (compositor, bus, Clipmara, the copying programs) runs
as an unprivileged user in a folder that user owns; the test itself reads the files as root."""

import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile
import unittest

import harness
from harness import App, BINARY, COPY_HELPER, Desktop, wait_for

WAYLAND_COPY_HELPER = os.environ.get("CLIPMARA_WAYLAND_COPY_HELPER", "")
KWIN_INPUT = os.environ.get("CLIPMARA_KWIN_INPUT", "")
UNPRIVILEGED = 65534  # nobody / nogroup on Debian
MENU = "Clipmara"  # the menu window's title

SWAY_CONFIG = """xwayland enable
output * resolution {width}x{height}
exec sh -c 'echo "$WAYLAND_DISPLAY $DISPLAY $SWAYSOCK" > "$XDG_RUNTIME_DIR/session.tmp" && mv "$XDG_RUNTIME_DIR/session.tmp" "$XDG_RUNTIME_DIR/session"'
"""


KWIN = "kwin_wayland"
# KWin starts the programs named after its options once Wayland and Xwayland run.
ANNOUNCE = """#!/bin/sh
echo "$WAYLAND_DISPLAY $DISPLAY" > "$XDG_RUNTIME_DIR/session.tmp" && mv "$XDG_RUNTIME_DIR/session.tmp" "$XDG_RUNTIME_DIR/session"
"""


def unavailable(compositor="sway"):
    """Why a session of the compositor cannot run here, or None."""
    program = KWIN if compositor == "kwin" else compositor
    for tool in (program, "Xwayland", "wl-copy", "wl-paste"):
        if not shutil.which(tool):
            return f"{tool} is not installed (scripts/setup installs it)"
    if os.geteuid() == 0 and not shutil.which("setpriv"):
        return "running as root and setpriv is missing, so sway cannot be started as another user"
    for program in (BINARY, COPY_HELPER, WAYLAND_COPY_HELPER):
        if not program or not os.path.exists(program):
            return "the programs under test are not built"
    return None


class WaylandSession(Desktop):
    """Use as a context manager; raises SkipTest with sway's own words when it does not start."""

    def __init__(self, width=1280, height=800, x_server=None, compositor="sway"):
        super().__init__(width, height, window_manager=False, bus=True)
        self.compositor = compositor
        self.x_server = x_server  # "xvfb": the windows on an Xvfb of their own instead of Xwayland

    def _user_command(self, command):
        if os.geteuid() != 0:
            return command
        return ["setpriv", f"--reuid={UNPRIVILEGED}", f"--regid={UNPRIVILEGED}", "--clear-groups", *command]

    def _own(self, path):
        if os.geteuid() == 0:
            for folder, folders, files in os.walk(path):
                os.chown(folder, UNPRIVILEGED, UNPRIVILEGED)
                for name in files:
                    os.chown(os.path.join(folder, name), UNPRIVILEGED, UNPRIVILEGED)

    def __enter__(self):
        self.root = tempfile.mkdtemp(prefix="clipmara-wayland-")
        os.chmod(self.root, 0o755)
        self.home = os.path.join(self.root, "home")
        runtime = os.path.join(self.root, "runtime")
        os.makedirs(self.home)
        os.makedirs(runtime, mode=0o700)
        # The user may not reach the build tree; the programs under test run from copies.
        bin_dir = os.path.join(self.root, "bin")
        os.makedirs(bin_dir)
        self.binary, self.copy_helper, self.wayland_copy_helper = (
            shutil.copy(program, bin_dir) for program in (BINARY, COPY_HELPER, WAYLAND_COPY_HELPER))
        with open(os.path.join(self.root, "sway.conf"), "w") as config:
            config.write(SWAY_CONFIG.format(width=self.width, height=self.height))
        if self.compositor == "kwin":
            # KWin's binary carries file capabilities, which an unprivileged user cannot start; a plain
            # copy has none.
            self.kwin = shutil.copy(shutil.which(KWIN), bin_dir)
            self.announce = os.path.join(bin_dir, "announce")
            with open(self.announce, "w") as script:
                script.write(ANNOUNCE)
            os.chmod(self.announce, 0o755)
        self._own(self.root)
        if os.geteuid() == 0 and not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home, "LANG": "C.UTF-8",
                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                    "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
                    "XDG_CACHE_HOME": os.path.join(self.home, ".cache"), "XDG_RUNTIME_DIR": runtime,
                    "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=1"}
        bus = self.run(["dbus-daemon", "--session", "--fork", "--print-address=1", "--print-pid=1"], check=True)
        address, pid = bus.stdout.split()[:2]
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.bus_pid = int(pid)
        self.log = os.path.join(self.root, f"{self.compositor}.log")
        if self.compositor == "mutter":
            self._start_mutter(runtime)
        elif self.compositor == "kwin":
            self._start_kwin(runtime)
        else:
            self._start_sway(runtime)
        if self.x_server == "xvfb":
            self._start_xvfb()
        return self

    def _start_compositor(self, command, extra_env):
        with open(self.log, "w") as log:
            self.compositor_process = subprocess.Popen(self._user_command(command), env=dict(self.env, **extra_env),
                                                       stdout=log, stderr=log, cwd=self.root)
        self.processes.append(self.compositor_process)

    def _wait_for_compositor(self, ready):
        try:
            wait_for(lambda: ready() or self.compositor_process.poll() is not None, timeout=20, what=self.compositor)
        except AssertionError:
            pass
        value = ready()
        if not value:
            self._skip(f"{self.compositor} did not start")
        return value

    def _start_sway(self, runtime):
        self._start_compositor(["sway", "-c", os.path.join(self.root, "sway.conf")],
                               {"WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1",
                                "WLR_HEADLESS_OUTPUTS": "1"})
        session = os.path.join(runtime, "session")
        self._wait_for_compositor(lambda: os.path.exists(session))
        with open(session) as file:
            wayland_display, display, swaysock = file.read().split()
        # What sway gives the programs it starts: its IPC socket too.
        self.env.update(WAYLAND_DISPLAY=wayland_display, DISPLAY=display, SWAYSOCK=swaysock)

    def _start_kwin(self, runtime):
        # KDE Plasma's compositor, on a virtual output, painting in software.
        self._start_compositor([self.kwin, "--virtual", "--socket", "wayland-kwin", "--width", str(self.width),
                                "--height", str(self.height), "--xwayland", self.announce],
                               # The tests' fake input, which KWin grants only to programs it knows, or all with this.
                               {"KWIN_COMPOSE": "Q", "KWIN_WAYLAND_NO_PERMISSION_CHECKS": "1"})
        session = os.path.join(runtime, "session")
        self._wait_for_compositor(lambda: os.path.exists(session))
        with open(session) as file:
            wayland_display, display = file.read().split()
        self.env.update(WAYLAND_DISPLAY=wayland_display, DISPLAY=display)

    def _start_mutter(self, runtime):
        # GNOME's compositor; it starts Xwayland at once and names its display in the log.
        self._start_compositor(["mutter", "--headless", "--wayland", "--wayland-display=wayland-mutter",
                                "--virtual-monitor", f"{self.width}x{self.height}"], {})

        def x_display():
            with open(self.log, errors="replace") as log:
                found = re.search(r"Using public X11 display (:\d+)", log.read())
            authority = glob.glob(os.path.join(runtime, ".mutter-Xwaylandauth.*"))
            return found and authority and os.path.exists(os.path.join(runtime, "wayland-mutter")) and \
                (found.group(1), authority[0])

        display, authority = self._wait_for_compositor(x_display)
        self.env.update(WAYLAND_DISPLAY="wayland-mutter", DISPLAY=display, XAUTHORITY=authority)

    def _skip(self, why):
        with open(self.log, errors="replace") as log:
            tail = log.read().strip().splitlines()[-3:]
        self.__exit__(None, None, None)
        raise unittest.SkipTest(f"{why}: " + " | ".join(tail))

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(self._user_command(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                                    f"{self.width}x{self.height}x24", "-nolisten", "tcp"]),
                                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().decode().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def run(self, command, **kwargs):
        return subprocess.run(self._user_command(command), env=self.env, capture_output=True, text=True, **kwargs)

    def spawn(self, command, **kwargs):
        process = subprocess.Popen(self._user_command(command), env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def kwin_input(self, *arguments):
        """The pointer moved or keys pressed through KWin's fake input (see clipmara_kwin_input.cpp)."""
        helper = shutil.copy(KWIN_INPUT, os.path.join(self.root, "bin"))
        os.chmod(helper, 0o755)
        result = self.run([helper, *map(str, arguments)], timeout=10)
        if result.returncode != 0:
            raise RuntimeError("fake input failed: " + result.stderr)

    def stop_compositor(self):
        self.compositor_process.send_signal(signal.SIGTERM)
        self.compositor_process.wait(10)

    # --- the clipboard, natively ---

    def wl_copy(self, text, mime_type=None):
        """A copy by wl-copy, which offers one type (text: the plain-text names) and serves it in the background."""
        command = ["wl-copy"] + (["--type", mime_type] if mime_type else []) + ["--", text]
        # wl-copy leaves a child serving the copy; it must not hold our pipes open.
        result = subprocess.run(self._user_command(command), env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, timeout=10)
        if result.returncode != 0:
            raise RuntimeError("wl-copy failed")

    def wl_copy_file(self, path):
        """A copy by wl-copy of a file's bytes as text (too large for an argument)."""
        with open(path, "rb") as source:
            result = subprocess.run(self._user_command(["wl-copy"]), env=self.env, stdin=source,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        if result.returncode != 0:
            raise RuntimeError("wl-copy failed")

    def wayland_copy(self, text=None, html=None, secret=False, stall=False, endless=False, delay=None, offers=None,
                     killed_mid_send=None):
        """A copy by our own data-control helper: several types at once, or a source that misbehaves.
        delay: it answers each request that many milliseconds late; offers: more types and their bytes;
        killed_mid_send: a text of that many bytes, half of it written before the helper is killed."""
        command = [self.wayland_copy_helper]
        if killed_mid_send is not None:
            command += ["--killed-mid-send", str(killed_mid_send)]
        if text is not None:
            command += ["--text", text]
        if html is not None:
            command += ["--html", html]
        for mime_type, data in (offers or {}).items():
            command += ["--offer", mime_type, data]
        if delay is not None:
            command += ["--delay", str(delay)]
        command += [flag for flag, wanted in (("--secret", secret), ("--stall", stall), ("--endless", endless)) if wanted]
        process = self.spawn(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if process.stdout.readline().strip() != "ready":
            raise RuntimeError("the Wayland copy helper did not take the clipboard")
        return process

    def copy(self, *arguments, **keywords):
        """A copy by an X11 program on this session's X server."""
        previous, harness.COPY_HELPER = harness.COPY_HELPER, self.copy_helper
        try:
            return super().copy(*arguments, **keywords)
        finally:
            harness.COPY_HELPER = previous

    def wl_paste(self, *arguments):
        result = self.run(["wl-paste", "--no-newline", *arguments], timeout=10)
        return result.stdout if result.returncode == 0 else None

    # --- the application ---

    def start(self, extra_env=None, banner=True):
        env = dict(self.env, **(extra_env or {}))
        out = os.path.join(self.root, f"stdout-{len(self.processes)}.txt")
        err = os.path.join(self.root, f"stderr-{len(self.processes)}.txt")
        with open(out, "w") as out_file, open(err, "w") as err_file:
            process = subprocess.Popen(self._user_command([self.binary]), env=env, stdout=out_file, stderr=err_file)
        self.processes.append(process)
        app = App(process, out, err)
        if banner:
            # KWin answers no client for a second or two while Clipmara starts, for longer on a loaded
            # machine, and Clipmara waits for its answer before the banner.
            wait_for(lambda: app.stdout().count("━" * 34) >= 2 or process.poll() is not None, timeout=30,
                     what="the banner")
            if process.poll() is not None:
                raise AssertionError(f"clipmara ended at start: {app.stderr()}")
        return app

    def close_menu_shown_at_start(self):
        """Without a tray the menu window shows at start, some time after the banner, and the
        compositor rightly hands it the focus: a test that needs another window to have the focus
        closes it first."""
        menu = wait_for(lambda: self.window_named(MENU), what="the menu window shown at start")
        self.run(["xdotool", "key", "--window", menu, "Escape"], timeout=10)
        wait_for(lambda: not self.window_named(MENU), what="the menu window to close")
