"""The hands of a user on headless mutter: a remote-desktop session of mutter's own
(org.gnome.Mutter.RemoteDesktop), held while this program runs, taking one command a line on its
standard input and answering "ok" once mutter took it:
    key CODE        an evdev key code pressed and released
    move X Y        the pointer to X, Y of the layout (from the top-left corner, by relative motion)
    click           the left button pressed and released
mutter's seat has no keyboard until such a session sends its first key."""

import sys

from gi.repository import Gio, GLib

BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
BUTTON_LEFT = 0x110


def call(bus, path, interface, method, parameters=None, reply=None):
    return bus.call_sync(BUS_NAME, path, interface, method, parameters, reply and GLib.VariantType(reply),
                         Gio.DBusCallFlags.NONE, 5000, None)


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session = call(bus, "/org/gnome/Mutter/RemoteDesktop", BUS_NAME, "CreateSession", None, "(o)").unpack()[0]
    interface = BUS_NAME + ".Session"
    call(bus, session, interface, "Start")

    def pointer_to(x, y):
        # Relative motion is clamped at the screen's edges: first into the corner, then out of it.
        call(bus, session, interface, "NotifyPointerMotionRelative", GLib.Variant("(dd)", (-100000.0, -100000.0)))
        call(bus, session, interface, "NotifyPointerMotionRelative", GLib.Variant("(dd)", (float(x), float(y))))

    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        if words[0] == "key":
            for pressed in (True, False):
                call(bus, session, interface, "NotifyKeyboardKeycode", GLib.Variant("(ub)", (int(words[1]), pressed)))
        elif words[0] == "move":
            pointer_to(int(words[1]), int(words[2]))
        elif words[0] == "click":
            for pressed in (True, False):
                call(bus, session, interface, "NotifyPointerButton", GLib.Variant("(ib)", (BUTTON_LEFT, pressed)))
        print("ok", flush=True)
    call(bus, session, interface, "Stop")


if __name__ == "__main__":
    main()
