#pragma once

#include "platform/Clipboard.h"
#include "platform/Lifetime.h"
#include "platform/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace clipmara {

// Turns the clipboard's change counter into events: twice a second it looks whether the counter
// moved and, when the clipboard then holds text, hands the text and its HTML flavour on.
class ClipboardMonitor {
public:
    using ChangeHandler = std::function<void(const std::string& text, const std::optional<std::string>& htmlData)>;

    static constexpr Scheduler::Interval pollInterval{500};

    ClipboardMonitor(Clipboard& clipboard, Scheduler& scheduler);
    ClipboardMonitor(const ClipboardMonitor&) = delete;
    ClipboardMonitor& operator=(const ClipboardMonitor&) = delete;

    // Starts (or restarts) polling; what the clipboard holds now is taken as seen.
    void start();

    // The counter as last seen, or as last written by the owner.
    std::int64_t lastChangeCount = 0;
    // While true, polls do nothing: the owner is writing to the clipboard.
    bool internalWriteFlag = false;
    // Each new copy that holds text.
    ChangeHandler onClipboardChange;
    // Each new copy that holds something, but no text (an image, files).
    std::function<void()> onNonTextChange;

private:
    void tick();

    Clipboard& clipboard;
    Scheduler& scheduler;
    std::unique_ptr<Timer> timer;
    Lifetime lifetime;
};

}  // namespace clipmara
