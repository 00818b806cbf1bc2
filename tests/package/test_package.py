"""Builds the Debian package with CPack from the build tree, unpacks it into a scratch folder and
checks it as a distribution would: the files and their owners, the control fields, the desktop
entry and the AppStream metadata through their validators, and lintian (errors fail, warnings are
printed)."""

import configparser
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

BUILD = os.environ.get("CLIPMARA_BUILD_DIR", "")
SOURCE = os.environ.get("CLIPMARA_SOURCE_DIR", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
VERSION = os.environ.get("CLIPMARA_VERSION", "")
# Qt's xcb plugin opens libXcursor (and so libXrender) itself when it is there and does without otherwise.
OPTIONAL_AT_RUN_TIME = {"libxcursor1", "libxrender1"}
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
EXPECTED_FILES = {
    "usr/bin/clipmara",
    "usr/share/applications/clipmara.desktop",
    "usr/share/metainfo/org.clipmara.Clipmara.metainfo.xml",
    "usr/share/icons/hicolor/scalable/apps/clipmara.svg",
    "usr/share/man/man1/clipmara.1.gz",
    "usr/share/doc/clipmara/copyright",
    "usr/share/doc/clipmara/changelog.gz",
} | {f"usr/share/icons/hicolor/{size}x{size}/apps/clipmara.png" for size in ICON_SIZES}


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def png_size(path):
    with open(path, "rb") as file:
        header = file.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", header[16:24])


@unittest.skipUnless(BUILD and os.path.exists(os.path.join(BUILD, "CPackConfig.cmake")), "no build tree with CPack")
class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="clipmara-package-")
        built = run(["cpack", "-G", "DEB", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
                     "-B", os.path.join(cls.scratch, "out")])
        if built.returncode != 0:
            raise AssertionError(f"cpack failed:\n{built.stdout}\n{built.stderr}")
        packages = [name for name in os.listdir(os.path.join(cls.scratch, "out")) if name.endswith(".deb")]
        assert len(packages) == 1, packages
        cls.deb = os.path.join(cls.scratch, "out", packages[0])
        cls.root = os.path.join(cls.scratch, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)
        print(f"\n{packages[0]}: {os.path.getsize(cls.deb)} bytes")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def field(self, name):
        return run(["dpkg-deb", "-f", self.deb, name], check=True).stdout.strip()

    def test_file_name_and_control_fields(self):
        architecture = run(["dpkg", "--print-architecture"], check=True).stdout.strip()
        self.assertEqual(os.path.basename(self.deb), f"clipmara_{VERSION}_{architecture}.deb")
        self.assertEqual(self.field("Package"), "clipmara")
        self.assertEqual(self.field("Version"), VERSION)
        self.assertEqual(self.field("Architecture"), architecture)
        self.assertEqual(self.field("Section"), "utils")
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^@<>\s]+@[^@<>\s]+>$")
        depends = self.field("Depends")
        print(f"Depends: {depends}\nRecommends: {self.field('Recommends')}")
        names = {re.match(r"\s*([a-z0-9.+-]+)", item).group(1) for item in re.split(r"[,|]", depends)}
        # Computed by dpkg-shlibdeps from the libraries the binary links.
        for package in ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6dbus6", "libqt6svg6"):
            self.assertIn(package, names)
        self.assertTrue(any(name.startswith("libicu") for name in names), depends)
        self.assertTrue(any(name.startswith("libboost-url") for name in names), depends)
        self.assertFalse(any("network" in name for name in names), depends)
        # Added by hand: the help and about texts' colour emoji.
        self.assertIn("fonts-noto-color-emoji", names)

    def test_dependencies_cover_every_library_the_running_program_loads(self):
        sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
        from harness import Desktop, wait_for
        with Desktop() as desktop:
            process = desktop.spawn([self.path("usr/bin/clipmara")], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for(lambda: desktop.get_mode() == "(<'cuewise'>,)" or process.poll() is not None, what="clipmara on the bus")
            self.assertIsNone(process.poll(), "the packaged program ended at start")
            with open(f"/proc/{process.pid}/maps", encoding="utf-8") as file:
                loaded = sorted({line.split()[-1] for line in file if ".so" in line and line.split()[-1].startswith("/")})
            desktop.dbus("--method", "org.clipmara.Clipmara.Quit")
            self.assertEqual(process.wait(15), 0)
        self.assertTrue(any("/plugins/platforms/" in path for path in loaded), "the platform plugin is among them")
        owners = set()
        for path in loaded:
            # Debian 12 merges /lib into /usr/lib, and dpkg knows some files by their older name.
            for name in (path, re.sub(r"^/usr/lib/", "/lib/", path)):
                found = run(["dpkg-query", "-S", name])
                if found.returncode == 0:
                    owners.add(found.stdout.split(":")[0])
                    break
            else:
                self.fail(f"no package owns {path}")
        depends = [re.match(r"\s*([a-z0-9.+-]+)", item).group(1) for item in self.field("Depends").split(",")]
        # A library's shlibs may name a virtual package (libphonenumber8-protobuf32): the packages that provide it.
        depends = [provider for name in depends for provider in self.providers(name)]
        tree = run(["apt-cache", "depends", "--recurse", "--no-recommends", "--no-suggests", "--no-conflicts",
                    "--no-breaks", "--no-replaces", "--no-enhances", *depends], check=True).stdout
        closure = {line.split(":")[0] for line in tree.splitlines() if line and not line.startswith(" ")}
        self.assertEqual(owners - closure - OPTIONAL_AT_RUN_TIME, set())

    @staticmethod
    def providers(name):
        if "Package:" in run(["apt-cache", "show", name]).stdout:
            return [name]
        shown = run(["apt-cache", "showpkg", name], check=True).stdout
        provided = shown.split("Reverse Provides:", 1)[-1] if "Reverse Provides:" in shown else ""
        return [line.split()[0] for line in provided.splitlines() if line.strip()] or [name]

    def test_installs_exactly_the_expected_files_owned_by_root(self):
        listing = run(["dpkg-deb", "-c", self.deb], check=True).stdout.splitlines()
        files = set()
        for line in listing:
            mode, owner, _size, _date, _time, name = line.split(None, 5)
            self.assertEqual(owner, "root/root", line)
            name = name.removeprefix("./")
            if mode.startswith("d"):
                self.assertEqual(mode, "drwxr-xr-x", line)
                continue
            files.add(name)
            self.assertEqual(mode, "-rwxr-xr-x" if name.startswith("usr/bin/") else "-rw-r--r--", line)
        self.assertEqual(files, EXPECTED_FILES)

    def test_binary_is_stripped_and_finds_its_libraries(self):
        binary = self.path("usr/bin/clipmara")
        description = run(["file", "-b", binary], check=True).stdout
        self.assertIn("ELF", description)
        self.assertIn(", stripped", description)
        self.assertNotIn("not found", run(["ldd", binary], check=True).stdout)

    def test_icons_have_their_sizes(self):
        for size in ICON_SIZES:
            self.assertEqual(png_size(self.path(f"usr/share/icons/hicolor/{size}x{size}/apps/clipmara.png")), (size, size))
        svg = ElementTree.parse(self.path("usr/share/icons/hicolor/scalable/apps/clipmara.svg")).getroot()
        self.assertEqual(svg.tag, "{http://www.w3.org/2000/svg}svg")

    def test_desktop_entry_validates_and_points_at_installed_files(self):
        desktop = self.path("usr/share/applications/clipmara.desktop")
        result = run(["desktop-file-validate", desktop])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout.strip(), "", "hints or warnings from desktop-file-validate")
        entry = configparser.RawConfigParser(interpolation=None, strict=True)
        entry.optionxform = str
        entry.read(desktop, encoding="utf-8")
        section = entry["Desktop Entry"]
        self.assertEqual(section["Terminal"], "false")
        self.assertIn("Utility", section["Categories"].split(";"))
        self.assertTrue(os.path.exists(self.path("usr/bin/" + section["Exec"].split()[0])))
        self.assertTrue(os.path.exists(self.path(f"usr/share/icons/hicolor/scalable/apps/{section['Icon']}.svg")))
        for language in ("zh_CN", "ja", "fr", "de"):
            for key in ("Name", "GenericName", "Comment"):
                self.assertTrue(section.get(f"{key}[{language}]"), f"{key}[{language}]")
        self.assertNotEqual(section["Comment[de]"], section["Comment"])

    def test_metainfo_validates_and_names_this_release(self):
        metainfo = self.path("usr/share/metainfo/org.clipmara.Clipmara.metainfo.xml")
        for command in (["validate", "--no-net", metainfo], ["validate-tree", "--no-net", self.root]):
            result = run(["appstreamcli", *command])
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        component = ElementTree.parse(metainfo).getroot()
        self.assertEqual(component.find("launchable").text, "clipmara.desktop")
        self.assertEqual(component.find("releases/release").get("version"), VERSION, "the newest release entry")
        self.assertIsNotNone(component.find("content_rating[@type='oars-1.1']"))
        self.assertGreaterEqual(len(component.findall("screenshots/screenshot/image")), 3)
        changelog = run(["zcat", self.path("usr/share/doc/clipmara/changelog.gz")], check=True).stdout
        self.assertTrue(changelog.startswith(f"clipmara ({VERSION}) "), changelog.splitlines()[0])

    def test_copyright_carries_the_licence(self):
        with open(self.path("usr/share/doc/clipmara/copyright"), encoding="utf-8") as file:
            text = file.read()
        self.assertTrue(text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"))
        self.assertIn("\nLicense: MIT\n Permission is hereby granted", text)
        self.assertIn("\n .\n THE SOFTWARE IS PROVIDED", text)

    def test_lintian_reports_no_errors(self):
        result = run(["lintian", "--no-cfg", "--display-info", self.deb], timeout=300)
        lines = result.stdout.splitlines()
        for line in lines:
            print(line)
        self.assertEqual([line for line in lines if line.startswith("E:")], [], "lintian errors")
        self.assertNotIn(result.returncode, (2,), result.stderr)


if __name__ == "__main__":
    unittest.main()
