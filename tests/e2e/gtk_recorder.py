"""A GTK 4 window with one text entry, a native Wayland program to paste into. Every change of the
text is written whole to FILE; every key press the window receives, and each time it gains or loses
the focus, is appended as a line to FILE.events ("key Ctrl+v", "focus in", "focus out"), so a test
can also see what never arrived.

    python3 gtk_recorder.py FILE [APP_ID]

APP_ID (default org.clipmara.Recorder) is the window's Wayland app id, to pass for a terminal.
It prints "ready" once its window is shown."""

import os
import sys

import gi

gi.require_version("Gtk", "4.0")
gi.require_version("Gdk", "4.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

path = sys.argv[1]
GLib.set_prgname(sys.argv[2] if len(sys.argv) > 2 else "org.clipmara.Recorder")
Gtk.init()


def note(line):
    with open(path + ".events", "a") as events:
        events.write(line + "\n")


def changed(entry):
    with open(path + ".part", "w") as part:
        part.write(entry.get_text())
    os.replace(path + ".part", path)


def pressed(_controller, keyval, _keycode, state):
    names = [name for mask, name in ((Gdk.ModifierType.CONTROL_MASK, "Ctrl"), (Gdk.ModifierType.ALT_MASK, "Alt"),
                                     (Gdk.ModifierType.SHIFT_MASK, "Shift")) if state & mask]
    note("key " + "+".join(names + [Gdk.keyval_name(keyval) or str(keyval)]))
    return False


window = Gtk.Window(title="clipmara-gtk-typing")
window.set_default_size(400, 60)
entry = Gtk.Entry()
entry.connect("changed", changed)
keys = Gtk.EventControllerKey()
keys.set_propagation_phase(Gtk.PropagationPhase.CAPTURE)
keys.connect("key-pressed", pressed)
window.add_controller(keys)
window.set_child(entry)
window.connect("notify::is-active", lambda w, _: note("focus in" if w.is_active() else "focus out"))
window.connect("close-request", lambda _: loop.quit() or False)
window.present()
GLib.idle_add(lambda: print("ready", flush=True) and False)
loop = GLib.MainLoop()
loop.run()
