#pragma once

#include "history/HistoryEntry.h"
#include "base/BackgroundWriter.h"

#include <functional>
#include <vector>

namespace clipmara {

// Writes snapshots of the history on one background thread, so a save never holds up the caller.
// A snapshot handed over while another is being written waits; a newer one replaces the waiting
// one, so at most one write runs and one waits, and the last snapshot asked for is always written.
// Destroying it writes what is still waiting, then stops the thread.
class BackgroundSaver {
public:
    using Snapshot = std::vector<HistoryEntry>;
    using Write = std::function<void(const Snapshot&)>;

    // `write` runs on the background thread only, one call at a time.
    explicit BackgroundSaver(Write write);

    void request(Snapshot snapshot);
    // Returns once every snapshot requested before the call has been written (or replaced by a newer one that has).
    void flush();

private:
    BackgroundWriter<Snapshot> writer;
};

}  // namespace clipmara
