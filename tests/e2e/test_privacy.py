"""Nothing leaves the machine. The binary links no network library, and a whole session (copies
in every mode, a secret copy, mode changes, the history and quit through D-Bus) runs inside a
network namespace without any network, where a socket trace shows it never opens anything but
local (Unix) sockets and its memory maps no network library."""

import os
import re
import shutil
import subprocess
import sys
import unittest

import harness
from harness import BINARY, Desktop, needs_binary, wait_for

# Libraries that speak to the network; libQt6Network first, which Clipmara does not use at all.
# (libpsl is no such library: it reads the Public Suffix List from a file the system's package keeps.)
NETWORK_LIBRARY = re.compile(r"(^|/)lib(Qt6Network|curl|ssl|gnutls|nghttp[23]|ngtcp2|websockets|soup|ldap|ssh|resolv)\b")
INSIDE = "CLIPMARA_INSIDE_NETWORK_NAMESPACE"


def namespace_command():
    """The unshare invocation this machine allows, or the reason there is none."""
    reasons = []
    for command in (["unshare", "-n"], ["unshare", "-r", "-n"]):
        try:
            result = subprocess.run(command + ["true"], capture_output=True, text=True, timeout=10)
        except (OSError, subprocess.TimeoutExpired) as error:
            reasons.append(f"{' '.join(command)}: {error}")
            continue
        if result.returncode == 0:
            return command, None
        reasons.append(f"{' '.join(command)}: {result.stderr.strip()}")
    return None, "; ".join(reasons)


@needs_binary
class LinkedLibrariesTest(unittest.TestCase):
    def test_binary_links_no_network_library(self):
        dynamic = subprocess.run(["readelf", "-d", BINARY], capture_output=True, text=True, check=True).stdout
        needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic)
        self.assertIn("libQt6Core.so.6", needed)
        closure = subprocess.run(["ldd", BINARY], capture_output=True, text=True, check=True).stdout.split()
        self.assertEqual([name for name in needed + closure if NETWORK_LIBRARY.search(name)], [])


@needs_binary
class NetworklessSessionTest(unittest.TestCase):
    def test_a_full_session_runs_without_network(self):
        command, reason = namespace_command()
        if command is None:
            self.skipTest(f"network namespaces are not allowed here, so the session without network did not run ({reason})")
        result = subprocess.run(command + [sys.executable, "-B", "-m", "unittest", "-v", "test_privacy.InsideNamespace"],
                                env=dict(os.environ, **{INSIDE: "1"}), cwd=os.path.dirname(os.path.abspath(__file__)),
                                capture_output=True, text=True, timeout=400)
        print(result.stdout + result.stderr)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Ran 1 test", result.stderr)
        self.assertNotIn("skipped", result.stderr)


@needs_binary
class InsideNamespace(unittest.TestCase):
    def test_session(self):
        import socket
        self.assertEqual([name for _, name in socket.if_nameindex()], ["lo"], "a namespace without network")
        with Desktop() as desktop:
            trace = os.path.join(desktop.root, "sockets.trace")
            traced = self.socket_trace_works(desktop)
            if traced:
                wrapper = os.path.join(desktop.root, "traced-clipmara")
                with open(wrapper, "w") as file:
                    file.write(f'#!/bin/sh\nexec strace -f -qq -e trace=socket,connect -o "{trace}" "{BINARY}" "$@"\n')
                os.chmod(wrapper, 0o755)
                harness.BINARY = wrapper
            else:
                print("strace cannot trace here: the socket trace was left out")
            try:
                app = desktop.start()
            finally:
                harness.BINARY = BINARY
            self.run_session(desktop)
            pid = int(re.search(r"uint32 (\d+)", desktop.run(
                ["gdbus", "call", "--session", "--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
                 "--method", "org.freedesktop.DBus.GetConnectionUnixProcessID", "org.clipmara.Clipmara"]).stdout).group(1))
            with open(f"/proc/{pid}/maps", encoding="utf-8") as file:
                mapped = {line.split()[-1] for line in file if "/" in line}
            self.assertEqual(sorted(path for path in mapped if NETWORK_LIBRARY.search(path)), [])
            self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.Quit").returncode, 0)
            self.assertEqual(app.process.wait(15), 0)
            if traced:
                with open(trace, encoding="utf-8") as file:
                    calls = file.read()
                self.assertIn("AF_UNIX", calls)
                families = set(re.findall(r"socket\((AF_\w+|\d+)", calls))
                self.assertEqual(families - {"AF_UNIX"}, set(), calls)
                print(f"sockets opened: {calls.count('socket(')}, all AF_UNIX")

    @staticmethod
    def socket_trace_works(desktop):
        if not shutil.which("strace"):
            return False
        return desktop.run(["strace", "-f", "-qq", "-e", "trace=socket", "-o", "/dev/null", "true"]).returncode == 0

    def run_session(self, desktop):
        copies = [("https://example.org/page", None, "URL"), ("someone@example.org", None, "Email"),
                  ("#FF8000", None, "Color"), ("12*(3+4)", None, "Math"), ('{"a": [1, 2]}', None, "JSON"),
                  ("Hello world", "<p>Hello <b>world</b></p>", "Rich Text")]
        for count, (text, html, detected) in enumerate(copies, start=1):
            desktop.copy(text, html=html)
            self.assertEqual(desktop.wait_for_history(count)[-1].get("detectedType"), detected, text)
        desktop.copy("correct horse battery staple", secret=True)
        self.assertEqual(desktop.set_mode("plainText").returncode, 0)
        desktop.copy("  spaced   out  \n\n\n\nwords  ", html="<p>spaced out</p>")
        wait_for(lambda: desktop.clipboard_text() == "spaced out\n\nwords", what="the purified text")
        self.assertEqual(desktop.set_mode("disabled").returncode, 0)
        desktop.copy("ignored while disabled")
        self.assertEqual(desktop.set_mode("cuewise").returncode, 0)
        desktop.copy("https://example.org/last")
        history = desktop.wait_for_history(len(copies) + 2)
        self.assertEqual([entry["mode"] for entry in history[-2:]], ["plainText", "cuewise"])
        recorded = " ".join(entry["text"] for entry in history)
        self.assertNotIn("battery", recorded)
        self.assertNotIn("ignored while disabled", recorded)
        self.assertEqual(desktop.dbus("--method", "org.clipmara.Clipmara.ShowHistory").returncode, 0)
        desktop.screenshot("privacy-session")


def load_tests(loader, tests, pattern):
    """The session inside the namespace runs only when the test above starts it there."""
    if os.environ.get(INSIDE):
        return tests
    return unittest.TestSuite(loader.loadTestsFromTestCase(case) for case in (LinkedLibrariesTest, NetworklessSessionTest))


if __name__ == "__main__":
    unittest.main()
