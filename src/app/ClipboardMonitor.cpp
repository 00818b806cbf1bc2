#include "app/ClipboardMonitor.h"

#include "text/TextProcessor.h"

#include <algorithm>

namespace clipmara {

ClipboardMonitor::ClipboardMonitor(Clipboard& clipboard) : clipboard(clipboard) { }

void ClipboardMonitor::start()
{
    lastSeen = clipboard.changeCount();
    clipboard.setChangeHandler(lifetime.guard([this](const ClipboardSnapshot& snapshot) { changed(snapshot); }));
}

void ClipboardMonitor::markSeen(std::int64_t changeCount)
{
    lastSeen = std::max(lastSeen, changeCount);
}

void ClipboardMonitor::changed(const ClipboardSnapshot& snapshot)
{
    if (snapshot.changeCount <= lastSeen)
        return;
    lastSeen = snapshot.changeCount;
    if (snapshot.withheld || (ignores && ignores(snapshot)))
        return;
    if (snapshot.text) {
        if (onClipboardChange)
            onClipboardChange(snapshot);
        return;
    }
    // Some programs offer formatted text only: its text is what the HTML shows.
    if (snapshot.html) {
        ClipboardSnapshot shown = snapshot;
        shown.text = TextProcessor::htmlToPlainText(*snapshot.html);
        if (!shown.text->empty()) {
            if (onClipboardChange)
                onClipboardChange(shown);
            return;
        }
    }
    if (snapshot.hasContent && onNonTextChange)
        onNonTextChange();
}

}  // namespace clipmara
