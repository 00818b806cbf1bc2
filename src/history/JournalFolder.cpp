#include "history/JournalFolder.h"

#include "history/FileAccess.h"
#include "history/HistoryFile.h"
#include "history/HistoryReplay.h"
#include "history/JournalRecord.h"
#include "base/Log.h"
#include "base/Uuid.h"

#include <algorithm>
#include <cstdio>

namespace clipmara {

namespace {

constexpr std::string_view prefix = "history-";
constexpr std::string_view suffix = ".journal";

void sayEnding(const std::filesystem::path& journal, const JournalFile::Ending& ending)
{
    using Kind = JournalFile::Ending::Kind;
    if (ending.kind == Kind::whole || ending.dropped == 0)
        return;
    const char* what = ending.kind == Kind::cut ? "a record cut short"
        : ending.kind == Kind::damaged          ? "a damaged record"
                                                : "no journal";
    Log::warning(Log::Area::history,
        "the history journal " + journal.string() + " ends in " + what + " (" + std::to_string(ending.dropped) +
            " bytes), left out; everything before it is kept");
}

}  // namespace

std::filesystem::path JournalFolder::nameFor(
    const std::filesystem::path& folder, const std::string& session, unsigned generation)
{
    char number[16];
    std::snprintf(number, sizeof number, "%06u", generation);
    return folder / (std::string(prefix) + session + "-" + number + std::string(suffix));
}

std::string JournalFolder::newSession()
{
    std::string id = Uuid::random().string();
    std::erase(id, '-');
    return id.substr(0, 16);
}

std::vector<std::filesystem::path> JournalFolder::journalsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    std::error_code error;
    std::filesystem::directory_iterator files(folder, error);
    for (; !error && files != std::filesystem::directory_iterator(); files.increment(error)) {
        const std::string name = files->path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(suffix) && name.size() > prefix.size() + suffix.size())
            found.push_back(files->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

JournalFolder::Contents JournalFolder::read(const std::filesystem::path& file, const std::filesystem::path& folder,
    const Reading& reading, std::size_t maximumFileSize)
{
    Contents contents;
    {
        FileAccess::Content content = FileAccess::read(file, maximumFileSize);
        if (content.status == FileAccess::Content::Status::read) {
            contents.fileSize = content.bytes.size();
            if (auto decoded = HistoryFile::decode(content.bytes, reading.spillFolder))
                contents.entries = std::move(*decoded);
            else
                contents.unreadable = true;
        } else if (content.status == FileAccess::Content::Status::unreadable) {
            contents.unreadable = true;
        }
    }
    std::vector<std::vector<JournalRecord>> journals;
    for (const std::filesystem::path& path : journalsIn(folder)) {
        const bool own = std::find(reading.own.begin(), reading.own.end(), path) != reading.own.end();
        std::shared_ptr<JournalFile> journal = JournalFile::open(path, !own);
        if (!journal)
            continue;
        const bool running = !own && !journal->held();
        if (running && !reading.withRunning)
            continue;
        std::vector<JournalRecord> records;
        const JournalFile::Ending ending = journal->read([&](std::string_view payload) {
            JournalRecords::Decoded decoded = JournalRecords::decode(payload, reading.spillFolder);
            if (decoded.record)
                records.push_back(std::move(*decoded.record));
        });
        // A running session may be writing its last record this moment: nothing to say about that.
        if (!running)
            sayEnding(path, ending);
        journals.push_back(std::move(records));
        if (!own && !running && reading.keepEnded)
            contents.ended.push_back(std::move(journal));
    }
    HistoryReplay replay(std::move(contents.entries), reading.maxEntries);
    for (const JournalRecord* record : HistoryReplay::interleave(journals))
        replay.apply(*record);
    contents.entries = replay.take();
    return contents;
}

}  // namespace clipmara
