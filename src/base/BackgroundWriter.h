#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <pthread.h>

namespace clipmara {

// Writes on a thread of its own, one write at a time, so a slow or stalled disk never holds up the
// caller. What is handed over while a write runs waits as one batch: each update folds into it (a
// newer snapshot replacing the older, say, or changes joining a list), and the next write takes the
// whole batch.
template <typename Batch> class BackgroundWriter {
public:
    using Write = std::function<void(Batch&)>;

    // `write` runs on the background thread only, one call at a time. `name` names the thread where
    // top and a debugger show it (its first 15 bytes, all the kernel keeps).
    BackgroundWriter(std::string_view name, Write write)
        : write(std::move(write)),
          worker([this, name = std::string(name.substr(0, maxNameLength))] {
              ::pthread_setname_np(::pthread_self(), name.c_str());
              run();
          })
    { }

    // Writes what still waits, then stops the thread.
    ~BackgroundWriter()
    {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        worker.join();
    }

    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Folds into the waiting batch, under the lock: `fold(Batch&)`, the batch empty-built when none waits.
    template <typename Fold> void update(Fold&& fold)
    {
        {
            std::lock_guard lock(mutex);
            if (!waiting)
                waiting.emplace();
            std::forward<Fold>(fold)(*waiting);
        }
        changed.notify_all();
    }

    // Waits until everything handed over before the call is written, at most `bound`; true when it is.
    bool flush(std::chrono::milliseconds bound = std::chrono::milliseconds::max())
    {
        std::unique_lock lock(mutex);
        const auto done = [this] { return !waiting && !writing; };
        if (bound == std::chrono::milliseconds::max()) {
            changed.wait(lock, done);
            return true;
        }
        return changed.wait_for(lock, bound, done);
    }

private:
    static constexpr std::size_t maxNameLength = 15;

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return waiting || stopping; });
            if (!waiting)
                return;  // stopping, and nothing left to write
            std::optional<Batch> batch = std::move(waiting);
            waiting.reset();
            writing = true;
            lock.unlock();
            write(*batch);
            batch.reset();
            lock.lock();
            writing = false;
            changed.notify_all();
        }
    }

    Write write;
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Batch> waiting;
    bool writing = false;
    bool stopping = false;
    // Last, so that it starts once everything it uses is built.
    std::thread worker;
};

}  // namespace clipmara
