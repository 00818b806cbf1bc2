// Pinned entries, entries moved up when copied back, and entries forgotten by age: in memory, in the
// journal of a session that died, after a fold, and in the history file a release without pins reads.
#include "EntryTexts.h"
#include "history/HistoryFolderFixture.h"
#include "history/HistoryFile.h"
#include "history/HistoryReplay.h"
#include "history/HistoryStore.h"
#include "history/JournalFolder.h"
#include "history/JournalRecord.h"

#include "TemporaryDirectory.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace clipmara;
using clipmara::testing::readFile;
using clipmara::testing::textsOf;
using clipmara::testing::writeFile;

namespace {

class PinsTest : public clipmara::testing::HistoryFolderFixture {
protected:
    std::vector<HistoryEntry> inFile() const
    {
        return HistoryFile::decode(readFile(file())).value_or(std::vector<HistoryEntry>{});
    }

    static std::vector<std::string> pinnedTexts(const std::vector<HistoryEntry>& entries)
    {
        std::vector<std::string> texts;
        for (const HistoryEntry& entry : entries)
            if (entry.isPinned())
                texts.push_back(entry.text());
        return texts;
    }

    // Records the texts one second apart, and pins those named.
    void record(HistoryStore& store, const std::vector<std::string>& texts, const std::vector<std::string>& pins = {})
    {
        for (const std::string& text : texts) {
            now += 1;
            store.addEntry(text, PasteMode::cuewise, std::nullopt);
            if (std::find(pins.begin(), pins.end(), text) != pins.end())
                store.setPinned(store.entries().back().id(), true);
        }
    }
};

}  // namespace

TEST_F(PinsTest, PinnedEntriesStayThroughClearAllAndExpiryWhereverTheyAreRead)
{
    auto store = makeStore();
    record(*store, {"old pinned", "old", "pinned", "recent"}, {"old pinned", "pinned"});
    const Uuid pinnedId = store->entries()[2].id();
    const double pinnedAt = store->entries()[2].timestamp();
    EXPECT_EQ(store->pinnedCount(), 2u);
    // Pinning keeps the id and the time: the row stays where it is.
    EXPECT_EQ(pinnedAt, now - 1);

    // Forgetting by age: the old unpinned entry goes, the old pinned one stays.
    now += 2.5;
    EXPECT_EQ(store->forgetOlderThan(4), 1u);
    EXPECT_EQ(textsOf(store->entries()), (std::vector<std::string>{"old pinned", "pinned", "recent"}));
    EXPECT_EQ(store->forgetOlderThan(4), 0u);
    store->clearAll();
    EXPECT_EQ(textsOf(store->entries()), (std::vector<std::string>{"old pinned", "pinned"}));
    EXPECT_EQ(store->entries()[1].id(), pinnedId);
    EXPECT_EQ(store->entries()[1].timestamp(), pinnedAt);
    store.reset();
    EXPECT_EQ(pinnedTexts(inFile()), (std::vector<std::string>{"old pinned", "pinned"}));
    EXPECT_EQ(textsOf(inFile()), (std::vector<std::string>{"old pinned", "pinned"}));

    // Unpinned, then cleared, by a session that dies before it folds: its journal says so.
    inAProcessThatDies([this](HistoryStore& dying) {
        record(dying, {"after", "pinned later"}, {"pinned later"});
        dying.setPinned(dying.entries()[0].id(), false);
        dying.clearAll();
    });
    EXPECT_EQ(pinnedTexts(inFile()), (std::vector<std::string>{"old pinned", "pinned"}));  // not folded
    auto loaded = makeStore();
    EXPECT_EQ(textsOf(loaded->entries()), (std::vector<std::string>{"pinned", "pinned later"}));
    EXPECT_EQ(pinnedTexts(loaded->entries()), (std::vector<std::string>{"pinned", "pinned later"}));
    // And folded by the next session.
    loaded->flush();
    EXPECT_TRUE(JournalFolder::journalsIn(folder()).empty());
    EXPECT_EQ(pinnedTexts(inFile()), (std::vector<std::string>{"pinned", "pinned later"}));
    // Clear All of an all-pinned history changes nothing and writes nothing new.
    const std::string folded = readFile(file());
    loaded->clearAll();
    loaded->flush();
    EXPECT_EQ(readFile(file()), folded);
}

TEST_F(PinsTest, TheCapDropsTheOldestUnpinnedEntriesOnly)
{
    std::vector<HistoryEntry> full;
    for (std::size_t i = 0; i < HistoryStore::maxEntries; ++i)
        full.push_back(HistoryEntry::make(
            "entry " + std::to_string(i), "cuewise", std::nullopt, std::nullopt, false, static_cast<double>(i)));
    full[0] = full[0].pinned(true);
    full[2] = full[2].pinned(true);
    std::filesystem::create_directories(folder());
    writeFile(file(), *HistoryFile::encode(full));

    auto store = makeStore();
    record(*store, {"new 1", "new 2", "new 3"});
    ASSERT_EQ(store->entries().size(), HistoryStore::maxEntries);
    const std::vector<std::string> front = {"entry 0", "entry 2", "entry 5", "entry 6"};
    const std::vector<std::string> texts = textsOf(store->entries());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4), front);
    EXPECT_EQ(store->entries().back().text(), "new 3");
    store.reset();
    const std::vector<HistoryEntry> written = inFile();
    ASSERT_EQ(written.size(), HistoryStore::maxEntries);
    EXPECT_EQ(pinnedTexts(written), (std::vector<std::string>{"entry 0", "entry 2"}));

    // The journal's replay keeps the same rule.
    HistoryReplay replay(written, HistoryStore::maxEntries);
    replay.apply(JournalRecord::added(
        HistoryEntry::make("newest", "cuewise", std::nullopt, std::nullopt, false, now + 9), now + 9));
    EXPECT_EQ(pinnedTexts(replay.entries()), (std::vector<std::string>{"entry 0", "entry 2"}));
    EXPECT_EQ(replay.entries()[2].text(), "entry 6");
    // An entry older than all a full history keeps goes again at once; a pinned one never.
    const HistoryEntry ancient = HistoryEntry::make("ancient", "cuewise", std::nullopt, std::nullopt, false, -5);
    replay.apply(JournalRecord::added(ancient, now + 10));
    replay.apply(JournalRecord::added(ancient.pinned(true), now + 10));
    EXPECT_EQ(replay.entries().size(), HistoryStore::maxEntries);
    EXPECT_EQ(pinnedTexts(replay.entries()), (std::vector<std::string>{"ancient", "entry 0", "entry 2"}));

    // No more pins than the history can hold.
    HistoryStore small(HistoryLocation{}, [this] { return now; });
    EXPECT_FALSE(small.setPinned(Uuid::random(), true));
}

TEST_F(PinsTest, ACopyBackMovesItsEntryToTheEndWithTheTimeOfTheCopyBack)
{
    auto store = makeStore();
    record(*store, {"a", "b", "c"}, {"a"});
    const HistoryEntry a = store->entries()[0];
    now += 60;
    EXPECT_TRUE(store->moveToTop(a.id()));
    EXPECT_EQ(textsOf(store->entries()), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(store->entries().back().id(), a.id());
    EXPECT_EQ(store->entries().back().timestamp(), now);
    EXPECT_TRUE(store->entries().back().isPinned());
    EXPECT_FALSE(store->moveToTop(Uuid::random()));
    // Marked itself when acted on, though not the newest recognised one.
    EXPECT_TRUE(store->markIntentFulfilled(store->entries()[0].id(), "Open in Browser"));
    EXPECT_TRUE(store->entries()[0].isIntentFulfilled());

    store.reset();
    inAProcessThatDies([this](HistoryStore& dying) {
        now += 5;
        dying.moveToTop(dying.entries()[0].id());
    });
    auto loaded = makeStore();
    EXPECT_EQ(textsOf(loaded->entries()), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(loaded->entries().back().timestamp(), now + 5);
    loaded->flush();
    EXPECT_EQ(textsOf(inFile()), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(PinRecords, PinsAndCopyBacksRoundTripAndReplayTwiceAsOnce)
{
    const HistoryEntry a = HistoryEntry::make("a", "cuewise", std::nullopt, std::nullopt, false, 10);
    const HistoryEntry b = HistoryEntry::make("b", "cuewise", std::nullopt, std::nullopt, false, 20);
    const std::vector<JournalRecord> changes{JournalRecord::added(a, 10), JournalRecord::added(b, 20),
        JournalRecord::pinning(a.id(), true, 30), JournalRecord::copiedBack(a.id(), 40), JournalRecord::cleared(50)};
    std::vector<JournalRecord> read;
    for (const JournalRecord& change : changes) {
        const std::optional<std::string> payload = JournalRecords::encode(change);
        ASSERT_TRUE(payload);
        JournalRecords::Decoded decoded = JournalRecords::decode(*payload);
        ASSERT_EQ(decoded.status, JournalRecords::Decoded::Status::record) << *payload;
        read.push_back(std::move(*decoded.record));
    }
    EXPECT_EQ(*JournalRecords::encode(changes[2]),
        R"({"change":"pinned","at":30.0,"id":")" + a.id().string() + R"(","pinned":true})");
    const auto replay = [](std::vector<HistoryEntry> start, const std::vector<JournalRecord>& records) {
        HistoryReplay replay(std::move(start), 5000);
        for (const JournalRecord& record : records)
            replay.apply(record);
        return replay.take();
    };
    const std::vector<HistoryEntry> once = replay({}, read);
    ASSERT_EQ(textsOf(once), std::vector<std::string>{"a"});
    EXPECT_TRUE(once[0].isPinned());
    EXPECT_EQ(once[0].timestamp(), 40);
    std::vector<JournalRecord> twice = read;
    twice.insert(twice.end(), read.begin(), read.end());
    EXPECT_EQ(textsOf(replay({}, twice)), std::vector<std::string>{"a"});
    EXPECT_EQ(textsOf(replay(once, read)), std::vector<std::string>{"a"});
    // A pin record without its value is damaged, not a pin.
    EXPECT_EQ(JournalRecords::decode(R"({"change":"pinned","at":30,"id":")" + a.id().string() + R"("})").status,
        JournalRecords::Decoded::Status::invalid);
}

TEST(PinsInTheFile, OneAddedMemberThatAReleaseWithoutPinsReadsAndAnOldFileIsWrittenAsItWas)
{
    // As the previous release writes it, byte for byte: no pins, the members in their order.
    const std::string old =
        R"([{"id":"5F3C1A2B-0D4E-4F60-8A7B-9C0D1E2F3A4B","text":"first\nline","timestamp":700000000.25,"mode":"plainText","isIntentFulfilled":false},)"
        R"({"id":"0A1B2C3D-4E5F-4061-8273-849506172839","text":"https:\/\/example.org","timestamp":700000100.5,"mode":"cuewise","detectedType":"URL","action":"Open in Browser","isIntentFulfilled":true}])";
    const std::optional<std::vector<HistoryEntry>> read = HistoryFile::decode(old);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 2u);
    EXPECT_FALSE((*read)[0].isPinned() || (*read)[1].isPinned());
    const std::string rewritten = *HistoryFile::encode(*read);
    // "\/" is read as "/" and written plainly, as before; otherwise the same bytes.
    std::string expected = old;
    expected.replace(expected.find(R"(https:\/\/)"), 10, "https://");
    EXPECT_EQ(rewritten, expected);

    // With a pin: the same object with one member more, last; the member's absence reads as not pinned.
    std::vector<HistoryEntry> pinned = *read;
    pinned[1] = pinned[1].pinned(true);
    const std::string withPin = *HistoryFile::encode(pinned);
    std::string withoutMember = withPin;
    withoutMember.erase(withoutMember.find(R"(,"isPinned":true)"), 16);
    EXPECT_EQ(withoutMember, expected);
    EXPECT_TRUE(HistoryFile::decode(withPin)->at(1).isPinned());
    // A reader that knows only the members of the format ignores the added one: every object still
    // has each required member with its type, and nothing of ours in a place it could stumble on.
    const nlohmann::json parsed = nlohmann::json::parse(withPin);
    for (const auto& object : parsed) {
        for (const char* member : {"id", "text", "mode"})
            EXPECT_TRUE(object.at(member).is_string());
        EXPECT_TRUE(object.at("timestamp").is_number());
        EXPECT_TRUE(object.at("isIntentFulfilled").is_boolean());
    }
    EXPECT_EQ(parsed[1].at("isPinned"), true);
    EXPECT_FALSE(parsed[0].contains("isPinned"));

    // Whatever else stands there reads as not pinned, and the file stays readable.
    for (const char* value : {"false", "null", "1", R"("yes")", "[true]", R"({"a":true})"}) {
        const std::string odd = R"([{"id":"5F3C1A2B-0D4E-4F60-8A7B-9C0D1E2F3A4B","text":"t","timestamp":1,)"
                                R"("mode":"cuewise","isIntentFulfilled":false,"isPinned":)" +
            std::string(value) + "}]";
        const auto decoded = HistoryFile::decode(odd);
        ASSERT_TRUE(decoded) << value;
        EXPECT_FALSE(decoded->front().isPinned()) << value;
    }
}
