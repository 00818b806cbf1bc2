#pragma once

#include "ports/Clipboard.h"
#include "base/Lifetime.h"
#include "ports/Scheduler.h"

#include <map>
#include <vector>

namespace clipmara {

// A clipboard in memory, for tests and for running without a desktop. Changes are announced at
// once and read whole later: by default at the end of the call, or by hand with `completeRead` for
// a change announced with `announce`. Each change read whole reaches the handler through the
// scheduler, like a desktop clipboard's.
class MemoryClipboard final : public Clipboard {
public:
    explicit MemoryClipboard(Scheduler& scheduler) : scheduler(scheduler) { }

    std::int64_t changeCount() const override { return count; }
    const ClipboardSnapshot& snapshot() const override { return current; }
    bool tellsSource() const override { return namesSources; }
    void setChangeHandler(ChangeHandler handler) override { onChange = std::move(handler); }
    std::optional<std::int64_t> replaceWithText(std::string_view text, std::int64_t replaces) override;
    void handOver() override { handedOver = true; }

    // What another program's copy does: the counter moves, and the content is read at once.
    void copy(std::optional<std::string> text, std::optional<std::string> html = std::nullopt);
    // A copy made by the program named, as the X11 clipboard tells it.
    void copyFrom(ClipboardSource source, std::optional<std::string> text);
    // Like a Wayland clipboard, which does not say who copied.
    void setTellsSource(bool tells) { namesSources = tells; }
    // A copy a password manager marked secret.
    void copySecret(std::string text);
    // A copy without text: an image or files.
    void copyNonText();
    // A file manager's copy of files: the paths as text besides the files themselves.
    void copyFiles(std::string text);
    // The owner went away and took the content with it.
    void clear();

    // A copy whose content is still being read: the counter moves now; nothing is read until
    // `completeRead` with the change returned.
    std::int64_t announce(ClipboardSnapshot content);
    // The read of an announced change is done: it becomes the snapshot (unless a newer change was
    // read meanwhile) and its delivery is posted.
    void completeRead(std::int64_t change);

    // Every text written through replaceWithText and accepted, oldest first.
    const std::vector<std::string>& writes() const { return written; }
    // How many writes were dropped because the clipboard had moved on.
    int droppedWrites() const { return dropped; }
    bool wasHandedOver() const { return handedOver; }

private:
    void copyRead(ClipboardSnapshot content);

    Scheduler& scheduler;
    ChangeHandler onChange;
    std::int64_t count = 0;
    ClipboardSnapshot current;
    std::map<std::int64_t, ClipboardSnapshot> inFlight;
    std::vector<std::string> written;
    int dropped = 0;
    bool handedOver = false;
    bool namesSources = true;
    Lifetime lifetime;
};

}  // namespace clipmara
