"""A native Wayland window (GTK 4) for the end-to-end tests: the program a user works in on a Wayland
desktop. It says "ready" once it is mapped."""

import sys

import gi

gi.require_version("Gtk", "4.0")
from gi.repository import GLib, Gtk  # noqa: E402


def main():
    title = sys.argv[1] if len(sys.argv) > 1 else "clipmara-native"
    app = Gtk.Application(application_id="org.clipmara.NativeWindow")
    said = {"ready": False}

    def activated(application):
        window = Gtk.ApplicationWindow(application=application, title=title)
        window.set_default_size(640, 400)
        window.set_child(Gtk.TextView())

        def mapped(*_):
            if not said["ready"]:
                said["ready"] = True
                print("ready", flush=True)
        window.connect("map", mapped)
        window.present()
    app.connect("activate", activated)
    GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, 15, app.quit)
    app.run([])


if __name__ == "__main__":
    main()
