#include "history/HistoryStore.h"

#include "base/Log.h"
#include "history/DurableWriter.h"
#include "history/FileAccess.h"
#include "history/HistoryCap.h"
#include "history/HistoryDisk.h"
#include "history/HistoryReplay.h"
#include "history/JournalFolder.h"
#include "history/StoredText.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>
#include <limits>

namespace clipmara {

namespace {

// A full history whose texts are all shortened for the budget fits it even when written at worst: each
// text byte a six-byte \u escape, plus room for the id, time and labels of each entry.
static_assert(HistoryStore::maxEntries * (6 * StoredText::reducedSize + 1024) < HistoryStore::fileBudget);
// And the budget leaves room below what is read back.
static_assert(HistoryStore::fileBudget < HistoryStore::maximumFileSize);

// "unreadable-20250102-153045" in UTC; just "unreadable" for a clock beyond the calendar.
std::string unreadableLabel(double now)
{
    const double unixTime = std::floor(now + HistoryTime::referenceDate);
    std::string label = "unreadable";
    if (!(unixTime > -1e15 && unixTime < 1e15))
        return label;
    const auto seconds = static_cast<std::time_t>(unixTime);
    std::tm calendar{};
    char stamp[32];
    if (::gmtime_r(&seconds, &calendar) != nullptr &&
        std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", &calendar) > 0)
        label += stamp;
    return label;
}

}  // namespace

HistoryStore::HistoryStore(HistoryLocation location, Clock clock, ContentLabel label)
    : location(std::move(location)),
      clock(std::move(clock)),
      label(std::move(label))
{
    if (!this->label)
        this->label = [](ContentKind kind) { return std::string(ContentKinds::rawValue(kind)); };
    if (this->location.file.empty())
        return;  // nowhere private to write
    const std::filesystem::path folder = this->location.file.parent_path();
    FileAccess::makePrivateDirectory(folder);
    lock = std::make_shared<HistoryLock>(folder, this->location.isFallback);
    writing = lock->ensure();
    heldGeneration = lock->generation();
    if (!writing)
        Log::warning(Log::Area::history,
            "another instance is using the history at " + this->location.file.string() +
                "; this one saves what it records in a journal of its own beside it until the history is free.");
    HistoryDisk::Setup setup;
    if (!this->location.isFallback) {
        const std::filesystem::path target = FileAccess::linkTarget(this->location.file).value_or(this->location.file);
        // Half-written files may belong to the store that holds the lock.
        if (writing)
            DurableWriter::removeLeftovers(target);
        JournalFolder::Reading reading;
        // The holder folds only journals nobody appends to any more; another store shows everything.
        reading.withRunning = !writing;
        reading.keepEnded = writing;
        reading.maxEntries = maxEntries;
        reading.spillFolder = spillFolder();
        JournalFolder::Contents contents = JournalFolder::read(target, folder, reading, maximumFileSize);
        list = contents.entries;
        setup.entries = std::move(contents.entries);
        setup.ended = std::move(contents.ended);
        setup.fileSize = contents.fileSize;
        if (contents.unreadable && writing)
            setup.keepAsideLabel = unreadableLabel(this->clock());
    }
    setup.file = this->location.file;
    setup.folder = folder;
    setup.journaled = !this->location.isFallback;
    setup.unreadableLabel = [clock = this->clock] { return unreadableLabel(clock()); };
    setup.budget = fileBudget;
    setup.maxEntries = maxEntries;
    setup.maximumFileSize = maximumFileSize;
    setup.sharedParent = this->location.isFallback;
    setup.lock = lock;
    disk = std::make_shared<HistoryDisk>(std::move(setup));
    if (!writing)
        watchLock();
}

HistoryStore::~HistoryStore()
{
    if (lock)
        lock->stopWatching();
    flush();
}

void HistoryStore::watchLock()
{
    if (!lock || !disk || location.isFallback)
        return;
    lock->watch([disk = std::weak_ptr<HistoryDisk>(disk)] {
        if (const auto held = disk.lock())
            held->poke();
    });
}

bool HistoryStore::holdLock()
{
    if (!lock)
        return false;
    FileAccess::makePrivateDirectory(location.file.parent_path());
    if (!lock->ensure()) {
        if (writing) {
            writing = false;
            Log::warning(Log::Area::history,
                "another instance took the history at " + location.file.string() +
                    "; this one saves what it records in a journal of its own until the history is free.");
            notifier.notify();
        }
        watchLock();
        return false;
    }
    const unsigned generation = lock->generation();
    if (!writing || generation != heldGeneration) {
        // Newly ours: the disk joins what the file and journals hold with this list and folds.
        writing = true;
        heldGeneration = generation;
        notifier.notify();
    }
    return true;
}

void HistoryStore::refresh()
{
    if (!disk)
        return;
    if (!writing && lock->generation() != heldGeneration && lock->stillHeld()) {
        writing = true;
        heldGeneration = lock->generation();
        notifier.notify();
    }
    // Read before taking: whatever is published later holds every change up to here.
    const std::uint64_t applied = disk->appliedThrough();
    if (std::optional<HistoryDisk::Published> published = disk->takePublished()) {
        HistoryReplay replay(std::move(published->entries), std::numeric_limits<std::size_t>::max());
        for (const auto& [number, change] : recent) {
            if (number > published->through)
                replay.apply(change);
        }
        list = replay.take();
        notifier.notify();
    }
    while (!recent.empty() && recent.front().first <= applied)
        recent.pop_front();
}

void HistoryStore::onBackgroundChange(std::function<void()> call)
{
    if (disk)
        disk->onPublished(std::move(call));
}

void HistoryStore::record(JournalRecord change)
{
    if (!disk)
        return;
    ++sequence;
    recent.emplace_back(sequence, change);
    disk->submit(sequence, std::move(change));
}

bool HistoryStore::tryToWrite()
{
    refresh();
    if (disk && !writing)
        save();
    return writing;
}

std::filesystem::path HistoryStore::spillFolder() const
{
    return location.file.parent_path();
}

void HistoryStore::setEntries(std::vector<HistoryEntry> entries)
{
    refresh();
    const double now = clock();
    // A Clear All keeps pinned entries: those of the list are unpinned first, so it drops everything.
    const auto clearEverything = [&] {
        for (const HistoryEntry& entry : list) {
            if (entry.isPinned())
                record(JournalRecord::pinning(entry.id(), false, now));
        }
        record(JournalRecord::cleared(now));
    };
    if (entries.empty()) {
        if (!list.empty())
            clearEverything();
    } else {
        // The common edit keeps the order and leaves some entries out.
        std::size_t kept = 0;
        std::vector<Uuid> removed;
        std::vector<std::pair<Uuid, bool>> pins;
        for (const HistoryEntry& entry : list) {
            if (kept < entries.size() && entries[kept].id() == entry.id()) {
                if (entries[kept].isPinned() != entry.isPinned())
                    pins.emplace_back(entry.id(), entries[kept].isPinned());
                ++kept;
            } else if (std::find(removed.begin(), removed.end(), entry.id()) == removed.end())
                removed.push_back(entry.id());
        }
        if (kept == entries.size()) {
            for (const Uuid& id : removed)
                record(JournalRecord::deleted(id, now));
            for (const auto& [id, pinned] : pins)
                record(JournalRecord::pinning(id, pinned, now));
        } else {
            clearEverything();
            for (const HistoryEntry& entry : entries)
                record(JournalRecord::added(entry, now));
        }
    }
    list = std::move(entries);
    notifier.notify();
}

void HistoryStore::deleteEntry(Uuid id)
{
    refresh();
    const std::size_t before = list.size();
    std::erase_if(list, [&](const HistoryEntry& entry) { return entry.id() == id; });
    if (list.size() != before) {
        record(JournalRecord::deleted(id, clock()));
        notifier.notify();
    }
    save();
}

void HistoryStore::clearAll()
{
    refresh();
    const std::size_t pins = pinnedCount();
    if (list.size() > pins) {
        const double now = clock();
        std::erase_if(list, [](const HistoryEntry& entry) { return !entry.isPinned(); });
        record(JournalRecord::cleared(now));
        // A version that knows no pins reads the Clear All as dropping everything: it finds them again.
        for (const HistoryEntry& entry : list)
            record(JournalRecord::added(entry, now));
        notifier.notify();
    }
    save();
}

std::size_t HistoryStore::pinnedCount() const
{
    return static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](const HistoryEntry& entry) { return entry.isPinned(); }));
}

bool HistoryStore::setPinned(Uuid id, bool pinned)
{
    refresh();
    const auto target =
        std::find_if(list.begin(), list.end(), [&](const HistoryEntry& entry) { return entry.id() == id; });
    if (target == list.end())
        return false;
    if (target->isPinned() == pinned)
        return true;
    // Pins are never dropped: beyond the cap they would be all the history could hold.
    if (pinned && pinnedCount() >= maxEntries)
        return false;
    *target = target->pinned(pinned);
    record(JournalRecord::pinning(id, pinned, clock()));
    notifier.notify();
    save();
    return true;
}

bool HistoryStore::moveToTop(Uuid id)
{
    refresh();
    const auto target =
        std::find_if(list.begin(), list.end(), [&](const HistoryEntry& entry) { return entry.id() == id; });
    if (target == list.end())
        return false;
    const double now = clock();
    HistoryEntry moved = target->restamped(now);
    list.erase(target);
    HistoryReplay::place(list, std::move(moved));
    record(JournalRecord::copiedBack(id, now));
    notifier.notify();
    save();
    return true;
}

std::size_t HistoryStore::forgetOlderThan(double age)
{
    refresh();
    const double now = clock();
    const double cutoff = now - age;
    std::size_t forgotten = 0;
    std::erase_if(list, [&](const HistoryEntry& entry) {
        // A time that is no number is no age: such an entry stays.
        if (entry.isPinned() || !(entry.timestamp() < cutoff))
            return false;
        record(JournalRecord::deleted(entry.id(), now));
        ++forgotten;
        return true;
    });
    if (forgotten > 0) {
        notifier.notify();
        save();
    }
    return forgotten;
}

void HistoryStore::addEntry(std::string text, PasteMode mode, std::optional<ContentKind> kind)
{
    refresh();
    std::optional<std::string> detectedType;
    if (kind)
        detectedType = label(*kind);
    HistoryEntry entry = HistoryEntry::make(StoredText::bounded(std::move(text)),
        std::string(PasteModes::rawValue(mode)), std::move(detectedType), std::nullopt, false, clock())
                             .keptOnDisk(spillFolder());
    HistoryReplay::place(list, entry);
    notifier.notify();
    record(JournalRecord::added(std::move(entry), list.back().timestamp()));
    save();
}

bool HistoryStore::markIntentFulfilled(Uuid id, std::string action)
{
    refresh();
    const auto target =
        std::find_if(list.begin(), list.end(), [&](const HistoryEntry& entry) { return entry.id() == id; });
    if (target == list.end())
        return false;
    HistoryEntry replacement = target->fulfilled(std::move(action), clock());
    record(JournalRecord::fulfilled(target->id(), replacement));
    *target = std::move(replacement);
    notifier.notify();
    save();
    return true;
}

void HistoryStore::markLastIntentFulfilled(std::string action)
{
    refresh();
    const auto newest = std::find_if(list.rbegin(), list.rend(),
        [](const HistoryEntry& entry) { return !entry.isIntentFulfilled() && entry.detectedType(); });
    if (newest == list.rend())
        return;
    HistoryEntry replacement = newest->fulfilled(std::move(action), clock());
    record(JournalRecord::fulfilled(newest->id(), replacement));
    *newest = std::move(replacement);
    notifier.notify();
    save();
}

void HistoryStore::save()
{
    refresh();
    holdLock();
    if (!HistoryCap::dropBeyond(list, maxEntries).empty())
        notifier.notify();
    if (disk)
        disk->poke();
}

void HistoryStore::waitUntilSaved()
{
    if (!disk)
        return;
    disk->flush(false);
    refresh();
}

void HistoryStore::flush()
{
    if (!disk)
        return;
    if (!writing)
        save();
    disk->flush(true);
    refresh();
}

}  // namespace clipmara
