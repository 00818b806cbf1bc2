#include "history/HistoryDisk.h"

#include "history/DurableWriter.h"
#include "history/FileAccess.h"
#include "history/HistoryCap.h"
#include "history/HistoryMerge.h"
#include "history/JournalFolder.h"
#include "base/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

namespace clipmara {

HistoryDisk::HistoryDisk(Setup given)
    : setup(std::move(given)),
      session(JournalFolder::newSession()),
      mirror(std::move(setup.entries), setup.maxEntries),
      ended(std::move(setup.ended)),
      writer(setup.file, std::move(setup.keepAsideLabel), setup.budget, setup.sharedParent)
{
    seenLock = setup.lock->generation();
    holding = setup.lock->stillHeld();
    fileSize = setup.fileSize;
    nextFoldAt = bound();
    for (const HistoryEntry& entry : mirror.entries())
        baseIds.push_back(entry.id());
    baseFolder = setup.lock->folderNow();
    journalsFolder = baseFolder;
    // Journals of ended sessions found at start are folded at once.
    foldWanted = !ended.empty();
    folder = std::make_unique<BackgroundWriter<FoldJob>>("history fold", [this](FoldJob& job) {
        try {
            fold(job);
        } catch (const std::exception&) {
            // Out of memory, say: this fold is skipped like any failed one.
            std::lock_guard guard(outcomeMutex);
            outcome = FoldOutcome{true, false, 0, {}, {}, 0};
        }
    });
    appender =
        std::make_unique<BackgroundWriter<std::vector<Task>>>("history journal", [this](std::vector<Task>& tasks) {
            try {
                process(tasks);
            } catch (const std::exception&) {
                // What was taken stays unwritten in memory; the next change retries.
            }
        });
    if (foldWanted)
        poke();
}

HistoryDisk::~HistoryDisk()
{
    appender.reset();
    folder.reset();
    // A journal that never got a record is nobody's business.
    if (current && current->size() <= JournalFile::mark.size() && unwritten.empty())
        current->remove();
}

void HistoryDisk::submit(std::uint64_t sequence, JournalRecord record)
{
    appender->update([&](std::vector<Task>& tasks) { tasks.push_back(Task{sequence, std::move(record), false}); });
}

void HistoryDisk::poke()
{
    appender->update([](std::vector<Task>& tasks) { tasks.push_back(Task{}); });
}

void HistoryDisk::flush(bool fold)
{
    appender->update([fold](std::vector<Task>& tasks) { tasks.push_back(Task{0, std::nullopt, fold}); });
    appender->flush();
    if (!fold)
        return;
    folder->flush();
    // Takes in what the fold did.
    poke();
    appender->flush();
}

std::optional<HistoryDisk::Published> HistoryDisk::takePublished()
{
    std::lock_guard guard(publishedMutex);
    std::optional<Published> taken = std::move(published);
    published.reset();
    return taken;
}

void HistoryDisk::onPublished(std::function<void()> call)
{
    std::lock_guard guard(publishedMutex);
    publishedCall = std::move(call);
}

void HistoryDisk::publish()
{
    std::function<void()> call;
    {
        std::lock_guard guard(publishedMutex);
        published = Published{mirror.entries(), applied};
        call = publishedCall;
    }
    if (call)
        call();
}

std::uint64_t HistoryDisk::bound() const
{
    return std::max<std::uint64_t>(foldFloor, static_cast<std::uint64_t>(fileSize / 2));
}

void HistoryDisk::process(std::vector<Task>& tasks)
{
    absorbFoldOutcome();
    takeOverIfNew();
    bool foldAsked = false;
    bool changed = false;
    for (Task& task : tasks) {
        foldAsked = foldAsked || task.fold;
        if (!task.record)
            continue;
        mirror.apply(*task.record);
        applied = task.sequence;
        unwritten.push_back(std::move(task));
        changed = true;
    }
    writeUnwritten();
    if (!holding)
        return;
    if (!setup.journaled) {
        if (changed || foldWanted || (foldAsked && !unwritten.empty()))
            startFold();
        return;
    }
    if (foldWanted || journalBytes >= nextFoldAt || (foldAsked && hasAnythingToFold()))
        startFold();
}

void HistoryDisk::takeOverIfNew()
{
    const unsigned generation = setup.lock->generation();
    holding = setup.lock->stillHeld();
    if (generation == seenLock)
        return;
    seenLock = generation;
    if (!holding)
        return;
    foldWanted = true;
    if (!setup.journaled)
        return;
    // Journals that went with a folder removed by hand are nobody's any more.
    std::erase_if(retired, [](const auto& journal) { return !journal->isLinked(); });
    std::erase_if(ended, [](const auto& journal) { return !journal->isLinked(); });
    if (current && !current->isLinked())
        current.reset();
    JournalFolder::Reading reading;
    for (const auto* journals : {&retired, &ended}) {
        for (const auto& journal : *journals)
            reading.own.push_back(journal->path());
    }
    if (current)
        reading.own.push_back(current->path());
    reading.keepEnded = true;
    reading.maxEntries = setup.maxEntries;
    reading.spillFolder = setup.folder;
    const std::filesystem::path target = FileAccess::linkTarget(setup.file).value_or(setup.file);
    DurableWriter::removeLeftovers(target);
    JournalFolder::Contents contents = JournalFolder::read(target, setup.folder, reading, setup.maximumFileSize);
    if (contents.unreadable && setup.unreadableLabel)
        writer.keepAside(setup.unreadableLabel());
    // A file in a folder made anew is not the one this store knew: nothing of it was ours to drop.
    const std::vector<Uuid> base = baseFolder && baseFolder == setup.lock->held() ? baseIds : std::vector<Uuid>{};
    mirror = HistoryReplay(HistoryMerge::merge(contents.entries, mirror.entries(), base), setup.maxEntries);
    journalsFolder = setup.lock->folderNow();
    for (auto& journal : contents.ended)
        ended.push_back(std::move(journal));
    fileSize = contents.fileSize;
    Log::info(Log::Area::history, "the history at " + setup.file.string() + " is free; this instance saves it now.");
    publish();
}

std::shared_ptr<JournalFile> HistoryDisk::newJournal(int& error)
{
    FileAccess::makePrivateDirectory(setup.folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::shared_ptr<JournalFile> journal =
            JournalFile::create(JournalFolder::nameFor(setup.folder, session, ++journalGeneration), error);
        if (journal || error != EEXIST)
            return journal;
    }
    return nullptr;
}

bool HistoryDisk::appendUnwritten(int& error)
{
    std::vector<std::string> payloads;
    if (rewriteAll) {
        // This session's journal went with its folder: what it knows is written again, as additions.
        for (const HistoryEntry& entry : mirror.entries()) {
            if (std::optional<std::string> payload =
                    JournalRecords::encode(JournalRecord::added(entry, entry.timestamp())))
                payloads.push_back(std::move(*payload));
        }
    }
    for (const Task& task : unwritten) {
        if (std::optional<std::string> payload = JournalRecords::encode(*task.record))
            payloads.push_back(std::move(*payload));
        else
            Log::warning(Log::Area::history, "a change could not be written (its text can no longer be read)");
    }
    if (!current) {
        current = newJournal(error);
        journalsFolder = setup.lock->folderNow();
    }
    if (!current)
        return false;
    const std::uint64_t before = current->size();
    if (current->append(payloads, error)) {
        journalBytes += current->size() - before;
        return true;
    }
    // A file that may grow no more (a file-size limit) leaves room in a new one.
    if (error == EFBIG && current->size() > JournalFile::mark.size()) {
        retired.push_back(std::move(current));
        current = newJournal(error);
        if (current && current->append(payloads, error)) {
            journalBytes += current->size();
            return true;
        }
    }
    return false;
}

void HistoryDisk::writeUnwritten()
{
    if (unwritten.empty() || !setup.journaled)
        return;
    if (current && current->isBroken()) {
        retired.push_back(current);  // taken away by the next fold
        current.reset();
    }
    // The folder was removed by hand (and perhaps made again): what this session's journals held is
    // gone with it, so what it knows is written again.
    if ((current && !current->isLinked()) || setup.lock->folderNow() != journalsFolder) {
        current.reset();
        rewriteAll = true;
    }
    int error = 0;
    if (!appendUnwritten(error)) {
        sayFailure(error);
        return;
    }
    unwritten.clear();
    rewriteAll = false;
    if (failing) {
        failing = false;
        Log::info(Log::Area::history, "the history at " + setup.file.string() + " is saved again.");
    }
}

void HistoryDisk::sayFailure(int error)
{
    if (failing)
        return;
    failing = true;
    const std::string reason = error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string();
    Log::warning(Log::Area::history,
        "cannot save the history at " + setup.file.string() + reason +
            "; what is recorded stays in memory and is saved once that works again.");
}

void HistoryDisk::scanForEnded()
{
    if (!setup.journaled)
        return;
    std::vector<std::filesystem::path> known;
    for (const auto* journals : {&retired, &ended}) {
        for (const auto& journal : *journals)
            known.push_back(journal->path());
    }
    if (current)
        known.push_back(current->path());
    std::vector<std::vector<JournalRecord>> records;
    for (const std::filesystem::path& path : JournalFolder::journalsIn(setup.folder)) {
        if (std::find(known.begin(), known.end(), path) != known.end())
            continue;
        std::shared_ptr<JournalFile> journal = JournalFile::open(path, true);
        if (!journal || !journal->held())
            continue;  // its session still writes it
        std::vector<JournalRecord> read;
        journal->read([&](std::string_view payload) {
            if (JournalRecords::Decoded decoded = JournalRecords::decode(payload, setup.folder); decoded.record)
                read.push_back(std::move(*decoded.record));
        });
        records.push_back(std::move(read));
        ended.push_back(std::move(journal));
    }
    if (records.empty())
        return;
    for (const JournalRecord* record : HistoryReplay::interleave(records))
        mirror.apply(*record);
    publish();
}

bool HistoryDisk::hasAnythingToFold() const
{
    return (current && current->size() > JournalFile::mark.size()) || !retired.empty() || !ended.empty() ||
        !unwritten.empty() || foldWanted || HistoryCap::exceeds(mirror.entries(), setup.maxEntries);
}

void HistoryDisk::startFold()
{
    scanForEnded();
    // Later changes go to a journal of their own while this one is folded.
    if (current) {
        retired.push_back(std::move(current));
        current.reset();
    }
    FoldJob job;
    job.entries = mirror.entries();
    HistoryCap::dropBeyond(job.entries, setup.maxEntries);
    job.folded = retired;
    job.folded.insert(job.folded.end(), ended.begin(), ended.end());
    job.through = applied;
    folder->update([&job](FoldJob& waiting) {
        // A newer list replaces the one that waits; the journals of both are folded by it.
        for (auto& journal : waiting.folded) {
            if (std::find(job.folded.begin(), job.folded.end(), journal) == job.folded.end())
                job.folded.push_back(std::move(journal));
        }
        waiting = std::move(job);
    });
    journalBytes = 0;
    nextFoldAt = bound();
    foldWanted = false;
}

void HistoryDisk::fold(FoldJob& job)
{
    FoldOutcome done;
    done.fresh = true;
    done.through = job.through;
    // The folder may have been replaced, and taken by another store, since the fold was asked for.
    if (setup.lock->stillHeld() && writer.write(job.entries)) {
        // Only once the file holding them is in place.
        for (const auto& journal : job.folded)
            journal->remove();
        done.written = true;
        done.ids.reserve(job.entries.size());
        for (const HistoryEntry& entry : job.entries)
            done.ids.push_back(entry.id());
        done.folder = setup.lock->held();
        done.size = writer.writtenSize();
    }
    std::lock_guard guard(outcomeMutex);
    outcome = std::move(done);
}

void HistoryDisk::absorbFoldOutcome()
{
    FoldOutcome done;
    {
        std::lock_guard guard(outcomeMutex);
        if (!outcome.fresh)
            return;
        done = std::move(outcome);
        outcome = FoldOutcome{};
    }
    if (!done.written) {
        // Tried again once as much more is recorded, or when asked (quit).
        nextFoldAt = journalBytes + bound();
        if (!setup.journaled)
            sayFailure(0);
        return;
    }
    baseIds = std::move(done.ids);
    baseFolder = done.folder;
    fileSize = done.size;
    nextFoldAt = journalBytes + bound();
    std::erase_if(retired, [](const auto& journal) { return journal->isRemoved(); });
    std::erase_if(ended, [](const auto& journal) { return journal->isRemoved(); });
    // What no journal took is in the file now.
    std::erase_if(unwritten, [&](const Task& task) { return task.sequence <= done.through; });
    if (unwritten.empty())
        rewriteAll = false;
    if (failing && unwritten.empty()) {
        failing = false;
        Log::info(Log::Area::history, "the history at " + setup.file.string() + " is saved again.");
    }
}

}  // namespace clipmara
