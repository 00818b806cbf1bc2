#include "app/ClipboardMonitor.h"

namespace clipmara {

ClipboardMonitor::ClipboardMonitor(Clipboard& clipboard) : clipboard(clipboard) {}

void ClipboardMonitor::start()
{
    lastChangeCount = clipboard.changeCount();
    clipboard.setChangeHandler(lifetime.guard([this](const ClipboardSnapshot& snapshot) { changed(snapshot); }));
}

void ClipboardMonitor::changed(const ClipboardSnapshot& snapshot)
{
    if (snapshot.changeCount <= lastChangeCount)
        return;
    lastChangeCount = snapshot.changeCount;
    if (snapshot.withheld)
        return;
    if (snapshot.text) {
        if (onClipboardChange)
            onClipboardChange(snapshot);
    } else if (snapshot.hasContent && onNonTextChange) {
        onNonTextChange();
    }
}

}  // namespace clipmara
