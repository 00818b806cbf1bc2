#include "app/ClipboardMonitor.h"

namespace clipmara {

ClipboardMonitor::ClipboardMonitor(Clipboard& clipboard, Scheduler& scheduler) : clipboard(clipboard), scheduler(scheduler) {}

void ClipboardMonitor::start()
{
    timer.reset();
    lastChangeCount = clipboard.changeCount();
    // The timer only hands the tick to the event loop, so each tick is its own unit of work.
    timer = scheduler.repeating(pollInterval, lifetime.guard([this] { scheduler.post(lifetime.guard([this] { tick(); })); }));
}

void ClipboardMonitor::tick()
{
    if (internalWriteFlag)
        return;
    const std::int64_t count = clipboard.changeCount();
    if (count == lastChangeCount)
        return;
    // Recorded before the content is read, so a change is looked at once, whatever it holds.
    lastChangeCount = count;
    if (clipboard.isSecret())
        return;
    std::optional<std::string> text = clipboard.text();
    if (!text) {
        if (onNonTextChange && clipboard.hasContent())
            onNonTextChange();
        return;
    }
    std::optional<std::string> html = clipboard.html();
    // The owner can change while its flavours are read, one request after the other; a secret copy
    // that took over meanwhile must not leak into the text read from it.
    if (clipboard.isSecret())
        return;
    if (onClipboardChange)
        onClipboardChange(*text, html);
}

}  // namespace clipmara
