#include "history/HistoryStore.h"

#include "base/Log.h"
#include "history/DurableWriter.h"
#include "history/FileAccess.h"
#include "history/HistoryFile.h"
#include "history/HistoryMerge.h"
#include "history/SnapshotWriter.h"
#include "history/StoredText.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>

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
    FileAccess::makePrivateDirectory(this->location.file.parent_path());
    lock = std::make_shared<HistoryLock>(this->location.file.parent_path());
    writing = lock->ensure();
    heldGeneration = lock->generation();
    if (!writing)
        Log::warning(Log::Area::history,
            "another instance is using the history at " + this->location.file.string() +
                "; this one keeps what it records in memory and saves it once the history is free.");
    const bool unreadable = load();
    for (const HistoryEntry& entry : list)
        written->ids.push_back(entry.id());
    written->folder = lock->folderNow();
    std::optional<std::string> keepAsideLabel;
    if (unreadable && writing)
        keepAsideLabel = unreadableLabel(this->clock());
    saver = std::make_unique<BackgroundSaver>(
        [writer = SnapshotWriter(this->location.file, std::move(keepAsideLabel), fileBudget, this->location.isFallback),
            lock = lock, written = written](const BackgroundSaver::Snapshot& entries) mutable {
            // The folder may have been replaced, and taken by another store, since the save was asked for.
            if (!lock->stillHeld() || !writer.write(entries))
                return;
            std::vector<Uuid> ids;
            ids.reserve(entries.size());
            for (const HistoryEntry& entry : entries)
                ids.push_back(entry.id());
            std::lock_guard guard(written->mutex);
            written->ids = std::move(ids);
            written->folder = lock->held();
        });
}

HistoryStore::~HistoryStore() = default;

bool HistoryStore::load()
{
    if (location.isFallback)
        return false;
    const std::filesystem::path target = FileAccess::linkTarget(location.file).value_or(location.file);
    // Half-written files may belong to the store that holds the lock.
    if (writing)
        DurableWriter::removeLeftovers(target);
    FileAccess::Content content = FileAccess::read(target, maximumFileSize);
    if (content.status == FileAccess::Content::Status::missing)
        return false;
    if (content.status == FileAccess::Content::Status::read) {
        if (auto decoded = HistoryFile::decode(content.bytes, spillFolder())) {
            list = std::move(*decoded);
            return false;
        }
    }
    return true;
}

bool HistoryStore::joinWithFile()
{
    if (location.isFallback)
        return true;
    const std::filesystem::path target = FileAccess::linkTarget(location.file).value_or(location.file);
    DurableWriter::removeLeftovers(target);
    FileAccess::Content content = FileAccess::read(target, maximumFileSize);
    if (content.status == FileAccess::Content::Status::missing)
        return true;  // removed by hand: what is in memory is all there is
    std::optional<std::vector<HistoryEntry>> onDisk;
    if (content.status == FileAccess::Content::Status::read)
        onDisk = HistoryFile::decode(content.bytes, spillFolder());
    if (!onDisk)
        return FileAccess::moveAside(target, unreadableLabel(clock()));
    std::vector<Uuid> base;
    {
        // A file in a folder made anew is not the one this store knew: nothing of it was ours to drop.
        std::lock_guard guard(written->mutex);
        if (written->folder && written->folder == lock->held())
            base = written->ids;
    }
    list = HistoryMerge::merge(*onDisk, list, base);
    notifier.notify();
    return true;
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
                    "; this one keeps what it records in memory until the history is free.");
            notifier.notify();
        }
        return false;
    }
    const unsigned generation = lock->generation();
    if (writing && generation == heldGeneration)
        return true;
    // Newly ours (it was another's, or the folder was made anew): what the file holds now counts too.
    if (!joinWithFile())
        return false;
    if (!writing)
        Log::info(
            Log::Area::history, "the history at " + location.file.string() + " is free; this instance saves it now.");
    writing = true;
    heldGeneration = generation;
    notifier.notify();
    return true;
}

bool HistoryStore::tryToWrite()
{
    if (saver && !writing)
        save();
    return writing;
}

std::filesystem::path HistoryStore::spillFolder() const
{
    return location.file.parent_path();
}

void HistoryStore::setEntries(std::vector<HistoryEntry> entries)
{
    list = std::move(entries);
    notifier.notify();
}

void HistoryStore::addEntry(std::string text, PasteMode mode, std::optional<ContentKind> kind)
{
    std::optional<std::string> detectedType;
    if (kind)
        detectedType = label(*kind);
    list.push_back(HistoryEntry::make(StoredText::bounded(std::move(text)), std::string(PasteModes::rawValue(mode)),
        std::move(detectedType), std::nullopt, false, clock())
                       .keptOnDisk(spillFolder()));
    notifier.notify();
    save();
}

void HistoryStore::markLastIntentFulfilled(std::string action)
{
    const auto newest = std::find_if(list.rbegin(), list.rend(),
        [](const HistoryEntry& entry) { return !entry.isIntentFulfilled() && entry.detectedType(); });
    if (newest == list.rend())
        return;
    *newest = newest->fulfilled(std::move(action), clock());
    notifier.notify();
    save();
}

void HistoryStore::save()
{
    const bool mayWrite = holdLock();
    if (list.size() > maxEntries) {
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(maxEntries));
        notifier.notify();
    }
    if (saver && mayWrite)
        saver->request(list);
}

void HistoryStore::flush()
{
    if (!saver)
        return;
    if (!writing)
        save();
    saver->flush();
}

}  // namespace clipmara
