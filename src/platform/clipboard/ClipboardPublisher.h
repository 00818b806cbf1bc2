#pragma once

#include "ports/Clipboard.h"

#include <cstdint>
#include <functional>

namespace clipmara {

// How both clipboards hand on what they read: each change read whole is published here, from the
// thread that read it; on the interface's thread, in a unit of work of its own, the newest change is
// kept for snapshot() and the handler is called, and the memory of a large copy is given back once
// it is handled. What the clipboard held at start is kept but never announced.
class ClipboardPublisher {
public:
    // Runs `work` later on the interface's thread, as its own unit of work (dropped when the
    // clipboard is gone); callable from any thread.
    using Post = std::function<void(std::function<void()> work)>;

    explicit ClipboardPublisher(Post post) : post(std::move(post)) { }
    ClipboardPublisher(const ClipboardPublisher&) = delete;
    ClipboardPublisher& operator=(const ClipboardPublisher&) = delete;

    // The change found at start: it and those before it are no change to announce. Set on the
    // interface's thread before its event loop runs what was published.
    void startAt(std::int64_t change) { startChange = change; }
    // On the interface's thread, as is everything below but publish().
    void setChangeHandler(Clipboard::ChangeHandler handler) { onChange = std::move(handler); }
    const ClipboardSnapshot& snapshot() const { return current; }

    // From the thread that read the change.
    void publish(ClipboardSnapshot read);

private:
    void deliver(ClipboardSnapshot read);

    const Post post;
    Clipboard::ChangeHandler onChange;
    ClipboardSnapshot current;
    std::int64_t startChange = 0;
};

}  // namespace clipmara
