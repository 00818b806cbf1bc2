#include "history/HistoryFile.h"
#include "history/HistoryStore.h"

#include "ScopedLanguage.h"
#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace clipmara;
using clipmara::testing::readFile;
using clipmara::testing::writeFile;

namespace {

class HistoryStoreTest : public ::testing::Test {
protected:
    clipmara::testing::TemporaryDirectory directory;
    double now = 700000000.5;
    int notifications = 0;

    std::filesystem::path file() const { return directory.path / "Clipmara" / "history.json"; }

    std::unique_ptr<HistoryStore> makeStore()
    {
        auto store = std::make_unique<HistoryStore>(HistoryLocation{file(), false}, [this] { return now; });
        store->changes().subscribe([this] { ++notifications; });
        return store;
    }

    // What the store has written once its saves are done.
    std::vector<HistoryEntry> onDisk(HistoryStore& store) const
    {
        store.flush();
        return HistoryFile::decode(readFile(file())).value_or(std::vector<HistoryEntry>{});
    }

    void writeHistory(std::size_t count)
    {
        std::vector<HistoryEntry> entries;
        for (std::size_t i = 0; i < count; ++i)
            entries.push_back(HistoryEntry::make("entry " + std::to_string(i), "cuewise", std::nullopt, std::nullopt, false, static_cast<double>(i)));
        std::filesystem::create_directories(file().parent_path());
        writeFile(file(), *HistoryFile::encode(entries));
    }
};

std::vector<std::string> textsOf(const std::vector<HistoryEntry>& entries)
{
    std::vector<std::string> texts;
    for (const auto& entry : entries)
        texts.push_back(entry.text());
    return texts;
}

}  // namespace

TEST_F(HistoryStoreTest, AddingRecordsEveryCopyAndSavesAtOnce)
{
    auto store = makeStore();
    EXPECT_TRUE(store->entries().empty());
    store->addEntry("same", "plainText", std::nullopt);
    store->addEntry("same", "cuewise", "URL");
    EXPECT_EQ(notifications, 2);
    ASSERT_EQ(store->entries().size(), 2u);
    EXPECT_NE(store->entries()[0].id(), store->entries()[1].id());
    EXPECT_EQ(store->entries()[1].timestamp(), now);

    const auto saved = onDisk(*store);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].id(), store->entries()[0].id());
    EXPECT_EQ(saved[1].detectedType(), "URL");
    EXPECT_EQ(makeStore()->entries().size(), 2u);
}

TEST_F(HistoryStoreTest, The5001stEntryDropsTheOldest)
{
    writeHistory(5000);
    auto store = makeStore();
    store->addEntry("newest", "cuewise", std::nullopt);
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
    EXPECT_EQ(store->entries().size(), 6000u);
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
    store->addEntry("https://a.example", "cuewise", "URL");
    store->addEntry("#ff0000", "cuewise", "Color");
    store->addEntry("done", "cuewise", "URL");
    store->markLastIntentFulfilled("Open in Browser");
    store->addEntry("nothing", "cuewise", std::nullopt);
    store->addEntry("plain", "plainText", std::nullopt);
    const Uuid colorId = store->entries()[1].id();
    now += 90;
    notifications = 0;

    store->markLastIntentFulfilled("Copy HEX");

    EXPECT_EQ(notifications, 1);
    ASSERT_EQ(store->entries().size(), 5u);
    const HistoryEntry& marked = store->entries()[1];
    EXPECT_EQ(marked.text(), "#ff0000");
    EXPECT_EQ(marked.mode(), "cuewise");
    EXPECT_EQ(marked.detectedType(), "Color");
    EXPECT_EQ(marked.action(), "Copy HEX");
    EXPECT_TRUE(marked.isIntentFulfilled());
    EXPECT_NE(marked.id(), colorId);
    EXPECT_EQ(marked.timestamp(), now);
    EXPECT_EQ(textsOf(store->entries()), (std::vector<std::string>{"https://a.example", "#ff0000", "done", "nothing", "plain"}));
    EXPECT_EQ(onDisk(*store)[1].action(), "Copy HEX");
}

TEST_F(HistoryStoreTest, MarkingWithoutACandidateChangesAndWritesNothing)
{
    auto store = makeStore();
    store->addEntry("plain", "plainText", std::nullopt);
    store->addEntry("url", "cuewise", "URL");
    store->markLastIntentFulfilled("Open in Browser");
    store->flush();
    std::filesystem::remove(file());
    notifications = 0;

    store->markLastIntentFulfilled("Open in Browser");

    EXPECT_EQ(notifications, 0);
    store->flush();
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(store->entries()[1].action(), "Open in Browser");
}

TEST_F(HistoryStoreTest, FiltersAndSearchCombine)
{
    auto store = makeStore();
    store->addEntry("Plain words here", "plainText", std::nullopt);
    store->addEntry("nothing found HERE", "cuewise", std::nullopt);
    store->addEntry("https://here.example", "cuewise", "URL");
    store->addEntry("#00ff00", "cuewise", "Color");
    store->addEntry("https://other.example", "cuewise", "URL");
    store->markLastIntentFulfilled("Open in Browser");
    store->addEntry("CAFÉ au lait", "cuewise", "Cafe\u0301");  // a decomposed label
    store->addEntry("İstanbul", "plainText", std::nullopt);

    using Mode = HistoryStore::FilterMode;
    const struct {
        Mode mode;
        std::optional<std::string> type;
        std::string search;
        std::vector<std::string> texts;
    } cases[] = {
        {Mode::all, {}, "", {"İstanbul", "CAFÉ au lait", "https://other.example", "#00ff00", "https://here.example", "nothing found HERE", "Plain words here"}},
        {Mode::all, {}, " \n\t\u3000", {"İstanbul", "CAFÉ au lait", "https://other.example", "#00ff00", "https://here.example", "nothing found HERE", "Plain words here"}},
        {Mode::all, {}, "  HERE \n", {"https://here.example", "nothing found HERE", "Plain words here"}},
        {Mode::intentFulfilled, {}, "", {"https://other.example"}},
        {Mode::detectedOnly, {}, "", {"CAFÉ au lait", "https://other.example", "#00ff00", "https://here.example"}},
        {Mode::unrecognized, {}, "", {"İstanbul", "nothing found HERE", "Plain words here"}},
        {Mode::plainText, {}, "", {"İstanbul", "Plain words here"}},
        {Mode::all, "URL", "", {"https://other.example", "https://here.example"}},
        {Mode::intentFulfilled, "URL", "", {"https://other.example"}},
        {Mode::intentFulfilled, "Color", "", {}},
        {Mode::detectedOnly, "URL", "HERE", {"https://here.example"}},
        {Mode::unrecognized, "URL", "", {}},
        {Mode::all, "Caf\u00E9", "", {"CAFÉ au lait"}},         // the label, canonically equal
        {Mode::all, {}, "cafe\u0301", {"CAFÉ au lait"}},          // search, canonically equal and case-folded
        {Mode::all, {}, "i\u0307stan", {"İstanbul"}},             // full lower-case mapping of İ
        {Mode::all, {}, "url", {}},                               // only the text is searched
        {Mode::plainText, {}, "here", {"Plain words here"}},
    };
    for (const auto& row : cases) {
        store->setFilterMode(row.mode);
        store->setFilterByType(row.type);
        store->setSearchText(row.search);
        EXPECT_EQ(textsOf(store->filteredEntries()), row.texts) << row.mode.rawValue() << " " << row.type.value_or("-") << " '" << row.search << "'";
    }
}

TEST_F(HistoryStoreTest, DetectedTypesAreDistinctAndSorted)
{
    auto store = makeStore();
    store->addEntry("a", "cuewise", "URL");
    store->addEntry("b", "cuewise", "Color");
    store->addEntry("c", "cuewise", "URL");
    store->addEntry("d", "plainText", std::nullopt);
    EXPECT_EQ(store->allDetectedTypes(), (std::vector<std::string>{"Color", "URL"}));

    store->addEntry("e", "cuewise", "Caf\u00E9");
    store->addEntry("f", "cuewise", "Cafe\u0301");
    store->addEntry("g", "cuewise", "Cafz");
    store->addEntry("h", "cuewise", "Tracking");
    EXPECT_EQ(store->allDetectedTypes(), (std::vector<std::string>{"Cafz", "Caf\u00E9", "Color", "Tracking", "URL"}));
}

TEST_F(HistoryStoreTest, EntriesRecordedInOtherLanguagesGroupByKindInTheCurrentOne)
{
    auto store = makeStore();
    store->addEntry("#FF0000", "cuewise", "Color");
    store->addEntry("#00FF00", "cuewise", "Farbe");
    store->addEntry("#0000FF", "cuewise", "颜色值");
    store->addEntry("https://example.org", "cuewise", "链接");
    {
        clipmara::testing::ScopedLanguage language("german");
        EXPECT_EQ(store->allDetectedTypes(), (std::vector<std::string>{"Farbe", "URL"}));
        store->setFilterByType("Farbe");
        EXPECT_EQ(textsOf(store->filteredEntries()), (std::vector<std::string>{"#0000FF", "#00FF00", "#FF0000"}));
    }
    clipmara::testing::ScopedLanguage language("chinese");
    EXPECT_EQ(store->allDetectedTypes(), (std::vector<std::string>{"链接", "颜色值"}));
    // A filter chosen in another language still finds its kind.
    EXPECT_EQ(textsOf(store->filteredEntries()), (std::vector<std::string>{"#0000FF", "#00FF00", "#FF0000"}));
    // The entries keep what they hold.
    EXPECT_EQ(*store->entries()[1].detectedType(), "Farbe");
}

TEST_F(HistoryStoreTest, EditingTheListAndTheFiltersTellsObservers)
{
    auto store = makeStore();
    store->addEntry("keep", "cuewise", std::nullopt);
    store->addEntry("delete me", "cuewise", std::nullopt);
    notifications = 0;

    store->setSearchText("x");
    store->setFilterMode(FilterMode::detectedOnly);
    store->setFilterByType("URL");
    const Uuid doomed = store->entries()[1].id();
    auto remaining = store->entries();
    std::erase_if(remaining, [&](const HistoryEntry& entry) { return entry.id() == doomed; });
    store->setEntries(std::move(remaining));
    store->save();

    EXPECT_EQ(notifications, 4);
    EXPECT_EQ(textsOf(onDisk(*store)), std::vector<std::string>{"keep"});
}

TEST(FilterMode, CasesInChipOrderWithLocalizedNames)
{
    const char* english[] = {"All", "Fulfilled", "Detected", "Other", "Plain"};
    const char* german[] = {"Alle", "Erledigt", "Erkannt", "Andere", "Text"};
    const char* raw[] = {"all", "intentFulfilled", "detectedOnly", "unrecognized", "plainText"};
    for (std::size_t i = 0; i < FilterMode::allCases().size(); ++i) {
        const FilterMode mode = FilterMode::allCases()[i];
        EXPECT_EQ(mode.rawValue(), raw[i]);
        EXPECT_EQ(mode.id(), raw[i]);
        EXPECT_EQ(FilterMode::fromRawValue(raw[i]), mode);
        {
            clipmara::testing::ScopedLanguage language("english");
            EXPECT_EQ(mode.localizedName(), english[i]);
        }
        clipmara::testing::ScopedLanguage language("german");
        EXPECT_EQ(mode.localizedName(), german[i]);
    }
    clipmara::testing::ScopedLanguage chinese("chinese");
    EXPECT_EQ(FilterMode(FilterMode::intentFulfilled).localizedName(), "意图");
}
