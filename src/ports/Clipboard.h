#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace clipmara {

// The program that made a copy, as the desktop names it. Any name may be empty where it is not told.
struct ClipboardSource {
    // WM_CLASS: the instance name ("keepassxc") and the class name ("KeePassXC").
    std::string instance;
    std::string className;
    // The file name of the program's executable ("keepassxc"), without its folder.
    std::string executable;

    bool operator==(const ClipboardSource&) const = default;
};

// One change of the clipboard, read whole.
struct ClipboardSnapshot {
    // The change this content belongs to.
    std::int64_t changeCount = 0;
    // Anything at all was offered (text, an image, files …).
    bool hasContent = false;
    // Never processed, recorded or shown: marked secret by a password manager
    // (x-kde-passwordManagerHint = secret), torn by a change of owner while it was read, or given up on
    // (the source never answered or never ended, or it was too large).
    bool withheld = false;
    // The copy carries files (text/uri-list, x-special/gnome-copied-files) or an image (image/*):
    // rewriting it as plain text would destroy it.
    bool carriesFilesOrImage = false;
    // The plain text (UTF-8), exactly as offered.
    std::optional<std::string> text;
    // The HTML flavour as UTF-8.
    std::optional<std::string> html;
    // Who copied it, where the clipboard tells (the owner of the X11 selection); nothing on Wayland,
    // which tells clients nothing about the source, and for our own writes.
    std::optional<ClipboardSource> source;
};

// The desktop's clipboard. Nothing here waits for another program.
class Clipboard {
public:
    using ChangeHandler = std::function<void(const ClipboardSnapshot&)>;

    virtual ~Clipboard() = default;

    // Moves with every change, by any program including ours, as soon as the change is announced
    // (a change still being read counts). What was there at start has the counter found at start.
    virtual std::int64_t changeCount() const = 0;
    // The newest change read whole; its counter trails changeCount() while a newer one is read.
    virtual const ClipboardSnapshot& snapshot() const = 0;
    // Whether snapshots name the program that copied (their `source`), for copies by other programs.
    virtual bool tellsSource() const = 0;
    // Called for each change once it is read whole (our own writes included, with their text),
    // each call posted to the event loop as its own unit of work; never for the content found at start.
    virtual void setChangeHandler(ChangeHandler handler) = 0;
    // Replaces the content of change `replaces` with one plain text. Returns the change this write
    // made; nothing when the clipboard has already moved past `replaces` (the write is dropped).
    virtual std::optional<std::int64_t> replaceWithText(std::string_view text, std::int64_t replaces) = 0;
    // At quit: what we offer stays pasteable after the process is gone (a clipboard manager, or a
    // detached server). Bounded in time.
    virtual void handOver() = 0;
};

}  // namespace clipmara
