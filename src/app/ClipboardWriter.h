#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace clipmara {

class Clipboard;

// The one way Clipmara writes to the clipboard: the plain-text rewrite, the panel's actions and the
// history window's copy-back all go through it. A write replaces one given change only, so a newer
// copy is never overwritten; it returns the change it made, for the caller that must pass over it.
class ClipboardWriter {
public:
    explicit ClipboardWriter(Clipboard& clipboard) : clipboard(clipboard) { }
    ClipboardWriter(const ClipboardWriter&) = delete;
    ClipboardWriter& operator=(const ClipboardWriter&) = delete;

    // Replaces the content of change `replaces` with one plain text. Returns the change made;
    // nothing when the clipboard has already moved past `replaces` (the write is dropped).
    std::optional<std::int64_t> write(std::string_view text, std::int64_t replaces);
    // Replaces whatever the clipboard holds now: what the user asked for by hand.
    std::optional<std::int64_t> writeOverCurrent(std::string_view text);

private:
    Clipboard& clipboard;
};

}  // namespace clipmara
