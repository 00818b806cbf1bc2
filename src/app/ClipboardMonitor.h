#pragma once

#include "ports/Clipboard.h"
#include "base/Lifetime.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace clipmara {

// Turns the clipboard's changes into events: each change, once read whole, is handed on as its own
// unit of work when it is newer than the last one seen, holds anything worth reporting and is
// neither withheld (marked secret, or not read whole) nor ignored.
class ClipboardMonitor {
public:
    // A copy read whole, as the clipboard gave it.
    using ChangeHandler = std::function<void(const ClipboardSnapshot& copy)>;

    explicit ClipboardMonitor(Clipboard& clipboard);
    ClipboardMonitor(const ClipboardMonitor&) = delete;
    ClipboardMonitor& operator=(const ClipboardMonitor&) = delete;

    // Starts (or restarts) listening; what the clipboard holds now, even a change still being read,
    // is taken as seen.
    void start();

    // Changes up to `changeCount` are not reported: the owner has seen them, or made them itself.
    void markSeen(std::int64_t changeCount);
    // The newest change seen or marked seen.
    std::int64_t lastChangeCount() const { return lastSeen; }

    // Each new copy that holds text (its text is set).
    ChangeHandler onClipboardChange;
    // Each new copy that holds something, but no text (an image, files).
    std::function<void()> onNonTextChange;
    // A copy for which this holds is passed over like one marked secret: seen, and nothing more.
    std::function<bool(const ClipboardSnapshot& copy)> ignores;

private:
    void changed(const ClipboardSnapshot& snapshot);

    Clipboard& clipboard;
    std::int64_t lastSeen = 0;
    Lifetime lifetime;
};

}  // namespace clipmara
