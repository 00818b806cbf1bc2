// The journal beside the history file: what loads after a crash at any point, damaged records, two
// sessions on one folder, and the file the fold writes.
#include "EntryTexts.h"
#include "history/HistoryFolderFixture.h"
#include "history/HistoryFile.h"
#include "history/HistoryReplay.h"
#include "history/HistoryStore.h"
#include "history/JournalFile.h"
#include "history/JournalFolder.h"
#include "base/Log.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace clipmara;
using clipmara::testing::readFile;
using clipmara::testing::textsOf;
using clipmara::testing::writeFile;

namespace {

class JournalTest : public clipmara::testing::HistoryFolderFixture {
protected:
    std::vector<std::filesystem::path> journals() const { return JournalFolder::journalsIn(folder()); }

    // What a start loads, and what it said.
    std::pair<std::vector<std::string>, std::string> load()
    {
        std::string said;
        const Log::Sink previous =
            Log::redirect([&said](Log::Level, Log::Area, std::string_view line) { said.append(line).append("\n"); });
        const std::vector<std::string> texts = textsOf(makeStore()->entries());
        Log::redirect(previous);
        return {texts, said};
    }
};

std::vector<std::string> textsIn(const std::filesystem::path& file)
{
    return textsOf(HistoryFile::decode(readFile(file)).value_or(std::vector<HistoryEntry>{}));
}

}  // namespace

TEST_F(JournalTest, EveryKindOfChangeIsOnDiskAtOnceAndLoadsWithoutAFold)
{
    auto store = makeStore();
    store->addEntry("kept in the file", PasteMode::cuewise, std::nullopt);
    store->flush();
    const std::string folded = readFile(file());
    inAProcessThatDies([this](HistoryStore& dying) {
        now += 1;
        dying.addEntry("https://example.org", PasteMode::cuewise, ContentKind::url);
        dying.addEntry("deleted", PasteMode::plainText, std::nullopt);
        dying.addEntry("plain", PasteMode::plainText, std::nullopt);
        now += 1;
        dying.markLastIntentFulfilled("Open in Browser");
        dying.deleteEntry(dying.entries()[2].id());
    });
    store.reset();
    EXPECT_EQ(readFile(file()), folded);  // the dead process folded nothing
    ASSERT_EQ(journals().size(), 1u);

    auto loaded = makeStore();
    EXPECT_EQ(
        textsOf(loaded->entries()), (std::vector<std::string>{"kept in the file", "https://example.org", "plain"}));
    EXPECT_TRUE(loaded->entries()[1].isIntentFulfilled());
    EXPECT_EQ(loaded->entries()[1].action(), "Open in Browser");
    EXPECT_EQ(loaded->entries()[1].timestamp(), now + 2);  // the clock of the process that marked it

    // Whoever holds the history next folds the ended session's journal in and takes it away.
    loaded->flush();
    EXPECT_EQ(textsIn(file()), (std::vector<std::string>{"kept in the file", "https://example.org", "plain"}));
    EXPECT_TRUE(journals().empty());

    inAProcessThatDies([](HistoryStore& dying) { dying.clearAll(); });
    loaded.reset();
    EXPECT_TRUE(load().first.empty());
}

TEST_F(JournalTest, ACutOrDamagedLastRecordIsDroppedAloneAndSaidOnce)
{
    inAProcessThatDies([](HistoryStore& dying) {
        for (const char* text : {"one", "two", "three"})
            dying.addEntry(text, PasteMode::cuewise, std::nullopt);
    });
    ASSERT_EQ(journals().size(), 1u);
    const std::filesystem::path journal = journals().front();
    const std::string whole = readFile(journal);
    // Where the last record starts: the records before it are whole.
    std::size_t last = JournalFile::mark.size();
    for (int record = 0; record < 2; ++record)
        last += 8 + (static_cast<unsigned char>(whole[last]) | static_cast<unsigned char>(whole[last + 1]) << 8);

    const struct {
        const char* name;
        std::string bytes;
        bool said;
    } cases[] = {
        {"whole", whole, false},
        {"cut in its header", whole.substr(0, last + 5), true},
        {"cut in its payload", whole.substr(0, whole.size() - 7), true},
        {"a byte of it changed", std::string(whole).replace(whole.size() - 20, 1, "#"), true},
        {"its checksum changed", std::string(whole).replace(last + 5, 1, "\x7f"), true},
    };
    for (const auto& row : cases) {
        writeFile(journal, row.bytes);
        const auto [texts, said] = load();
        const std::vector<std::string> expected =
            row.said ? std::vector<std::string>{"one", "two"} : std::vector<std::string>{"one", "two", "three"};
        EXPECT_EQ(texts, expected) << row.name;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), row.said ? 1 : 0) << row.name << ": " << said;
        EXPECT_NE(said.find(journal.filename().string()), row.said ? std::string::npos : 0) << row.name;
        std::filesystem::remove(file());  // the load folded: start again from the journal alone
    }

    // Not a journal at all (another program's file with the name), and an empty one killed at its making.
    for (const std::string& bytes : {std::string("not a journal"), std::string(), std::string("Clipmara jour")}) {
        writeFile(journal, bytes);
        EXPECT_TRUE(load().first.empty()) << bytes;
    }
}

TEST_F(JournalTest, AJournalWithoutAHistoryFileAndAFileWithoutAJournalBothLoad)
{
    inAProcessThatDies([](HistoryStore& dying) { dying.addEntry("only journaled", PasteMode::cuewise, std::nullopt); });
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(load().first, std::vector<std::string>{"only journaled"});
    EXPECT_TRUE(journals().empty());  // folded by that start
    EXPECT_EQ(textsIn(file()), std::vector<std::string>{"only journaled"});
    EXPECT_EQ(load().first, std::vector<std::string>{"only journaled"});
}

TEST_F(JournalTest, ChangesOfALaterKindArePassedOver)
{
    inAProcessThatDies([](HistoryStore& dying) {
        dying.addEntry("before", PasteMode::cuewise, std::nullopt);
        dying.addEntry("after", PasteMode::cuewise, std::nullopt);
    });
    // A record of a change this version does not know, between the two, whole and checked.
    const std::filesystem::path journal = journals().front();
    std::string bytes = readFile(journal);
    const std::string pinned = R"({"change":"pinned","at":757382400.25,"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"})";
    std::size_t second = JournalFile::mark.size();
    second += 8 + (static_cast<unsigned char>(bytes[second]) | static_cast<unsigned char>(bytes[second + 1]) << 8);
    bytes.insert(second, JournalFile::frameHeader(pinned) + pinned);
    writeFile(journal, bytes);
    const auto [texts, said] = load();
    EXPECT_EQ(texts, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(said, "");
}

TEST_F(JournalTest, TheFoldWritesTheFileByteForByteAsBefore)
{
    std::filesystem::create_directories(folder());
    const std::string first =
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"caf\u00e9 \"quoted\"\n","timestamp":757382400.25,"mode":"cuewise","detectedType":"URL","action":"Open","isIntentFulfilled":true})";
    const std::string second =
        R"({"id":"0F0E0D0C-0B0A-4908-8706-050403020100","text":"日本語","timestamp":757382401.0,"mode":"plainText","isIntentFulfilled":false})";
    const std::string third =
        R"({"id":"11111111-2222-4333-8444-555555555555","text":"gone","timestamp":757382402.5,"mode":"cuewise","isIntentFulfilled":false})";
    writeFile(file(), "[" + first + "," + second + "," + third + "]");
    {
        auto store = makeStore();
        store->deleteEntry(*Uuid::parse("11111111-2222-4333-8444-555555555555"));
    }
    // The escapes of this writer: \u00e9 is read and written as raw UTF-8, \n as \n.
    std::string expectedFirst = first;
    expectedFirst.replace(expectedFirst.find("\\u00e9"), 6, "é");
    EXPECT_EQ(readFile(file()), "[" + expectedFirst + "," + second + "]");
}

TEST_F(JournalTest, ASessionThatDoesNotHoldTheHistoryLosesNothingAndTakesOverWhenTheHolderGoes)
{
    auto holder = makeStore();
    holder->addEntry("holder's", PasteMode::cuewise, std::nullopt);
    holder->waitUntilSaved();
    ::testing::internal::CaptureStderr();
    auto other = makeStore();
    EXPECT_FALSE(other->canWrite());
    // The holder's unfolded entries are shown too.
    EXPECT_EQ(textsOf(other->entries()), std::vector<std::string>{"holder's"});
    now += 1;
    other->addEntry("other's", PasteMode::cuewise, std::nullopt);
    other->waitUntilSaved();
    // On disk at once, in a journal of its own.
    EXPECT_EQ(journals().size(), 2u);

    // The holder goes: the other takes the history over by itself, without a further call.
    holder.reset();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (textsIn(file()) != std::vector<std::string>{"holder's", "other's"} &&
        std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(textsIn(file()), (std::vector<std::string>{"holder's", "other's"}));
    EXPECT_TRUE(other->tryToWrite());
    EXPECT_EQ(textsOf(other->entries()), (std::vector<std::string>{"holder's", "other's"}));
    other.reset();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("is free"), std::string::npos) << said;
    EXPECT_TRUE(journals().empty());
}

TEST_F(JournalTest, AFileSizeLimitEndsNothingAndLosesNothing)
{
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    ::getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit limit = previousLimit;
    limit.rlim_cur = 1 << 20;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::vector<std::string> copied;
    {
        auto store = makeStore();
        for (int copy = 0; copy < 12; ++copy) {
            copied.push_back(std::to_string(copy) + std::string(150 << 10, 'x'));
            store->addEntry(copied.back(), PasteMode::cuewise, std::nullopt);
            store->waitUntilSaved();
        }
    }
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);
    // Each journal stays below the limit; the file (1.8 MB) could not be folded, the journals keep it all.
    EXPECT_GT(journals().size(), 1u);
    EXPECT_EQ(load().first, copied);
    EXPECT_EQ(textsIn(file()), copied);  // folded once the limit is gone
}

TEST_F(JournalTest, KilledAtAnyMomentEveryReportedCopyLoads)
{
    std::mt19937 random(34);
    std::uniform_int_distribution<int> delayMicroseconds(0, 30000);
    int cutRecords = 0;
    int cutFolds = 0;
    std::vector<std::string> expected;
    // 200 rounds, and more until a kill has landed inside an append or a fold (a slow build makes
    // those moments rarer).
    for (int round = 0; round < 200 || (cutRecords + cutFolds == 0 && round < 2000); ++round) {
        const std::string prefix = "round " + std::to_string(round) + " copy ";
        int output[2];
        ASSERT_EQ(::pipe(output), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::close(output[0]);
            ::execl(CLIPMARA_HISTORY_APPENDER, CLIPMARA_HISTORY_APPENDER, folder().c_str(), prefix.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(output[1]);
        // Started once it reports its first copy; then killed at a random moment.
        FILE* reported = ::fdopen(output[0], "r");
        int last = -1;
        if (std::fscanf(reported, "%d", &last) != 1)
            last = -1;
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        int number = 0;
        while (std::fscanf(reported, "%d", &number) == 1)
            last = number;
        std::fclose(reported);

        for (const auto& item : std::filesystem::directory_iterator(folder()))
            cutFolds += item.path().filename().string().starts_with(".history.json.saving-");
        const auto [texts, said] = load();
        cutRecords += said.find("cut short") != std::string::npos;
        // Every copy it said was saved, in order, after everything of the rounds before; perhaps
        // one more whose append had not returned.
        std::vector<std::string> now;
        for (int copy = 0; copy <= last; ++copy) {
            std::string text = prefix + std::to_string(copy);
            if (copy % 5 == 4)
                text.append(std::size_t{256} << 10, 'L');
            now.push_back(text);
        }
        std::vector<std::string> wanted = expected;
        wanted.insert(wanted.end(), now.begin(), now.end());
        ASSERT_GE(texts.size(), wanted.size()) << "round " << round;
        ASSERT_TRUE(std::equal(wanted.begin(), wanted.end(), texts.begin())) << "round " << round;
        ASSERT_LE(texts.size(), wanted.size() + 1) << "round " << round;
        expected = texts;
        if (expected.size() > 400) {
            // Kept small, so each round stays quick.
            std::filesystem::remove_all(folder());
            expected.clear();
        }
    }
    RecordProperty("cutRecords", cutRecords);
    RecordProperty("cutFolds", cutFolds);
    EXPECT_GT(cutRecords + cutFolds, 0) << "no kill landed in an append or a fold";
}

TEST(HistoryReplay, EachChangeAppliedTwiceOrOutOfTurnGivesTheSameList)
{
    const HistoryEntry a = HistoryEntry::make("a", "cuewise", "URL", std::nullopt, false, 10);
    const HistoryEntry b = HistoryEntry::make("b", "cuewise", std::nullopt, std::nullopt, false, 20);
    const HistoryEntry fulfilledA = a.fulfilled("Open", 30);
    const std::vector<JournalRecord> changes{JournalRecord::added(a, 10), JournalRecord::added(b, 20),
        JournalRecord::fulfilled(a.id(), fulfilledA), JournalRecord::deleted(b.id(), 40)};
    const auto replay = [](std::vector<HistoryEntry> start, const std::vector<JournalRecord>& records) {
        HistoryReplay replay(std::move(start), 5000);
        for (const JournalRecord& record : records)
            replay.apply(record);
        return replay.take();
    };
    const std::vector<HistoryEntry> once = replay({}, changes);
    ASSERT_EQ(once.size(), 1u);
    EXPECT_EQ(once[0].id(), fulfilledA.id());
    // A journal read again on top of the file it was folded into.
    std::vector<JournalRecord> twice = changes;
    twice.insert(twice.end(), changes.begin(), changes.end());
    EXPECT_EQ(replay(once, changes).size(), 1u);
    EXPECT_EQ(replay({}, twice)[0].id(), fulfilledA.id());
    // A deletion read before the addition it undoes (another session's journal, same moment).
    EXPECT_TRUE(replay({}, {JournalRecord::deleted(b.id(), 20), JournalRecord::added(b, 20)}).empty());
    // A Clear All drops what was recorded before it, in any session, and nothing after.
    const HistoryEntry c = HistoryEntry::make("c", "cuewise", std::nullopt, std::nullopt, false, 60);
    EXPECT_EQ(textsOf(replay({},
                  {JournalRecord::added(a, 10), JournalRecord::cleared(50), JournalRecord::added(b, 20),
                      JournalRecord::added(c, 60)})),
        std::vector<std::string>{"c"});
    // Several journals as one, each in its order, the earliest change first.
    const std::vector<std::vector<JournalRecord>> journals{
        {JournalRecord::added(a, 10), JournalRecord::added(c, 60)}, {JournalRecord::added(b, 20)}};
    std::vector<double> order;
    for (const JournalRecord* record : HistoryReplay::interleave(journals))
        order.push_back(record->at);
    EXPECT_EQ(order, (std::vector<double>{10, 20, 60}));
}
