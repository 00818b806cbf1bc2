#include "history/BackgroundSaver.h"

#include <exception>

namespace clipmara {

BackgroundSaver::BackgroundSaver(Write write) : write(std::move(write)), worker([this] { run(); }) {}

BackgroundSaver::~BackgroundSaver()
{
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void BackgroundSaver::request(Snapshot snapshot)
{
    {
        std::lock_guard lock(mutex);
        pending = std::move(snapshot);
    }
    changed.notify_all();
}

void BackgroundSaver::flush()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return !pending && !writing; });
}

void BackgroundSaver::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return pending || stopping; });
        if (!pending)
            return;  // stopping, and nothing left to write
        std::optional<Snapshot> snapshot = std::move(pending);
        pending.reset();
        writing = true;
        lock.unlock();
        try {
            write(*snapshot);
        } catch (const std::exception&) {
            // Out of memory while encoding, say: this save is skipped like any failed one.
        }
        snapshot.reset();
        lock.lock();
        writing = false;
        changed.notify_all();
    }
}

}  // namespace clipmara
