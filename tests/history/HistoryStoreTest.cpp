#include "history/HistoryFile.h"
#include "EntryTexts.h"
#include "history/HistoryStore.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::readFile;
using clipmara::testing::writeFile;

namespace {

using clipmara::testing::textsOf;

class HistoryStoreTest : public ::testing::Test {
protected:
    clipmara::testing::TemporaryDirectory directory;
    double now = 700000000.5;
    int notifications = 0;
    // What the labelling puts before a kind's name, standing for the interface language of the moment.
    std::string language;

    std::filesystem::path file() const { return directory.path / "Clipmara" / "history.json"; }

    std::unique_ptr<HistoryStore> makeStore()
    {
        auto store = std::make_unique<HistoryStore>(
            HistoryLocation{file(), false}, [this] { return now; },
            [this](ContentKind kind) { return language + std::string(ContentKinds::rawValue(kind)); });
        store->changes().subscribe([this] { ++notifications; });
        return store;
    }

    // What the store has written once its saves are done.
    std::vector<HistoryEntry> onDisk(HistoryStore& store) const
    {
        // Without the flush the file could still be missing or hold an earlier list. A file that
        // does not decode gives an empty vector, which shows up as a wrong size in the test.
        store.flush();
        return HistoryFile::decode(readFile(file())).value_or(std::vector<HistoryEntry>{});
    }

    void writeHistory(std::size_t count)
    {
        std::vector<HistoryEntry> entries;
        for (std::size_t i = 0; i < count; ++i)
            entries.push_back(HistoryEntry::make(
                "entry " + std::to_string(i), "cuewise", std::nullopt, std::nullopt, false, static_cast<double>(i)));
        std::filesystem::create_directories(file().parent_path());
        writeFile(file(), *HistoryFile::encode(entries));
    }
};

}  // namespace

TEST_F(HistoryStoreTest, AddingRecordsEveryCopyAndSavesAtOnce)
{
    auto store = makeStore();
    EXPECT_TRUE(store->entries().empty());
    store->addEntry("same", PasteMode::plainText, std::nullopt);
    store->addEntry("same", PasteMode::cuewise, ContentKind::url);
    // One notification for each copy, even though the second text equals the first: repeated texts
    // are not merged.
    EXPECT_EQ(notifications, 2);
    ASSERT_EQ(store->entries().size(), 2u);
    // Text and timestamp are the same for both entries here, so the id is what tells them apart.
    EXPECT_NE(store->entries()[0].id(), store->entries()[1].id());
    EXPECT_EQ(store->entries()[1].timestamp(), now);

    const auto saved = onDisk(*store);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].id(), store->entries()[0].id());
    EXPECT_EQ(saved[1].detectedType(), "url");
    EXPECT_EQ(saved[0].mode(), "plainText");
    EXPECT_EQ(saved[1].mode(), "cuewise");
    EXPECT_EQ(makeStore()->entries().size(), 2u);
}

TEST_F(HistoryStoreTest, The5001stEntryDropsTheOldest)
{
    writeHistory(5000);
    auto store = makeStore();
    // 5000 loaded entries and this one make 5001, so exactly one, "entry 0", has to go.
    store->addEntry("newest", PasteMode::cuewise, std::nullopt);
    ASSERT_EQ(store->entries().size(), 5000u);
    EXPECT_EQ(store->entries().front().text(), "entry 1");
    EXPECT_EQ(store->entries().back().text(), "newest");
    EXPECT_EQ(notifications, 2);  // the new entry, then the trim
    EXPECT_EQ(textsOf(onDisk(*store)), textsOf(store->entries()));
}

TEST_F(HistoryStoreTest, ALargerFileLoadsWholeAndIsTrimmedAtTheNextSave)
{
    writeHistory(6000);
    auto store = makeStore();
    // Loading alone drops nothing, even with 1000 entries more than a save keeps.
    EXPECT_EQ(store->entries().size(), 6000u);
    // The save trims the list in memory as well as the file: 6000 - 5000 = 1000 entries leave from
    // the front, so "entry 1000" becomes the first in both.
    store->save();
    ASSERT_EQ(store->entries().size(), 5000u);
    EXPECT_EQ(store->entries().front().text(), "entry 1000");
    const auto saved = onDisk(*store);
    ASSERT_EQ(saved.size(), 5000u);
    EXPECT_EQ(saved.front().text(), "entry 1000");
    EXPECT_EQ(saved.back().text(), "entry 5999");
}

TEST_F(HistoryStoreTest, MarkingReplacesTheNewestRecognisedUnfulfilledEntryInPlace)
{
    auto store = makeStore();
    store->addEntry("https://a.example", PasteMode::cuewise, ContentKind::url);
    store->addEntry("#ff0000", PasteMode::cuewise, ContentKind::color);
    store->addEntry("done", PasteMode::cuewise, ContentKind::url);
    store->markLastIntentFulfilled("Open in Browser");
    store->addEntry("nothing", PasteMode::cuewise, std::nullopt);
    store->addEntry("plain", PasteMode::plainText, std::nullopt);
    const Uuid colorId = store->entries()[1].id();
    now += 90;
    notifications = 0;

    store->markLastIntentFulfilled("Copy HEX");

    EXPECT_EQ(notifications, 1);
    ASSERT_EQ(store->entries().size(), 5u);
    const HistoryEntry& marked = store->entries()[1];
    EXPECT_EQ(marked.text(), "#ff0000");
    EXPECT_EQ(marked.mode(), "cuewise");
    EXPECT_EQ(marked.detectedType(), "color");
    EXPECT_EQ(marked.action(), "Copy HEX");
    EXPECT_TRUE(marked.isIntentFulfilled());
    EXPECT_NE(marked.id(), colorId);
    EXPECT_EQ(marked.timestamp(), now);
    EXPECT_EQ(textsOf(store->entries()),
        (std::vector<std::string>{"https://a.example", "#ff0000", "done", "nothing", "plain"}));
    EXPECT_EQ(onDisk(*store)[1].action(), "Copy HEX");
}

TEST_F(HistoryStoreTest, MarkingWithoutACandidateChangesAndWritesNothing)
{
    auto store = makeStore();
    store->addEntry("plain", PasteMode::plainText, std::nullopt);
    store->addEntry("url", PasteMode::cuewise, ContentKind::url);
    // Fulfils the only recognised entry, so the second call finds no candidate.
    store->markLastIntentFulfilled("Open in Browser");
    store->flush();
    // With the earlier saves flushed and the file gone, any further write would show by bringing
    // it back.
    std::filesystem::remove(file());
    notifications = 0;

    store->markLastIntentFulfilled("Open in Browser");

    EXPECT_EQ(notifications, 0);
    store->flush();
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(store->entries()[1].action(), "Open in Browser");
}

TEST_F(HistoryStoreTest, EntriesKeepTheLabelOfTheirMomentAndUnknownLabelsRoundTrip)
{
    // An entry from another build, with a label no kind of this one has.
    std::filesystem::create_directories(file().parent_path());
    const std::vector<HistoryEntry> older{HistoryEntry::make("#ABCDEF", "cuewise", "Tracking", std::nullopt, false, 1)};
    writeFile(file(), *HistoryFile::encode(older));
    auto store = makeStore();
    // The prefix changes between the copies. If labels were made when saving or reading, all three
    // new entries would carry the last one, "de:".
    language = "en:";
    store->addEntry("#FF0000", PasteMode::cuewise, ContentKind::color);
    language = "de:";
    store->addEntry("https://example.org", PasteMode::cuewise, ContentKind::url);
    store->addEntry("12 + 3", PasteMode::cuewise, ContentKind::mathExpression);

    const auto saved = onDisk(*store);
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[0].detectedType(), "Tracking");
    EXPECT_EQ(saved[1].detectedType(), "en:color");
    EXPECT_EQ(saved[2].detectedType(), "de:url");
    EXPECT_EQ(saved[3].detectedType(), "de:mathExpression");
    EXPECT_EQ(makeStore()->entries()[1].detectedType(), "en:color");
}

TEST_F(HistoryStoreTest, WithoutALabellingAKindIsRecordedByItsName)
{
    HistoryStore store(HistoryLocation{file(), false});
    for (const ContentKind kind : ContentKinds::allCases)
        store.addEntry("copied", PasteMode::cuewise, kind);
    std::vector<std::string> labels;
    for (const HistoryEntry& entry : store.entries())
        labels.push_back(entry.detectedType().value_or("-"));
    EXPECT_EQ(labels,
        (std::vector<std::string>{"url", "email", "phone", "datetime", "color", "imageURL", "mathExpression",
            "geoCoordinate", "richHTML", "jsonContent"}));
}

TEST_F(HistoryStoreTest, ChangingTheListTellsObservers)
{
    auto store = makeStore();
    store->addEntry("keep", PasteMode::cuewise, std::nullopt);
    store->addEntry("delete me", PasteMode::cuewise, std::nullopt);
    notifications = 0;

    const Uuid doomed = store->entries()[1].id();
    // A copy: erasing from it leaves the store's list alone until setEntries puts it in place.
    auto remaining = store->entries();
    std::erase_if(remaining, [&](const HistoryEntry& entry) { return entry.id() == doomed; });
    store->setEntries(std::move(remaining));
    store->save();

    // Replacing the list and saving it notify once together, as one entry leaves the save nothing
    // to trim.
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(textsOf(onDisk(*store)), std::vector<std::string>{"keep"});
}
