// Long texts held on disk instead of in memory: every path a text takes (recorded, saved, loaded,
#include "EntryTexts.h"
// marked, joined with another store's file, copied back) gives the whole of it, and a spill that
// cannot be made leaves the text in memory.
#include "history/HistoryFile.h"
#include "history/HistoryStore.h"
#include "history/StoredText.h"
#include "base/Utf8.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>

using namespace clipmara;
using clipmara::testing::readFile;
using clipmara::testing::writeFile;

namespace {

using clipmara::testing::textsOf;

// Distinct long texts: upper case and non-ASCII throughout (their search forms differ from them),
// a character straddling the searched bound, the largest text a store keeps.
std::string longText(char tag, std::size_t size)
{
    // The first line doubles as the expected preview, "Entry b first line" for tag b. The running
    // length in each later line keeps the lines distinct, so a piece read from the wrong offset
    // would not match.
    std::string text = std::string("Entry ") + tag + " first line\nNaïve Café 会议 ";
    while (text.size() < size)
        text += "Größe déjà VU " + std::to_string(text.size()) + "\n";
    // Cut between characters, then filled up with ASCII to the exact size.
    text.resize(Utf8::previousStart(text, size + 1));
    text.resize(size, '.');
    return text;
}

const std::vector<std::string>& longTexts()
{
    static const std::vector<std::string> texts = [] {
        std::string straddling = std::string(HistoryEntry::searchedSize - 1, 'a') + "\xc3\x89" + std::string(100, 'z');
        return std::vector<std::string>{longText('a', HistoryEntry::spillSize + 1), std::move(straddling),
            longText('b', 3u << 20), longText('c', StoredText::maximumSize)};
    }();
    return texts;
}

HistoryEntry entryOf(std::string text, double timestamp = 1.5)
{
    return HistoryEntry::make(std::move(text), "cuewise", "URL", std::nullopt, false, timestamp);
}

// Throws when the folder does not exist, so a missing folder fails the test instead of counting as
// empty.
bool isEmptyFolder(const std::filesystem::path& folder)
{
    return std::filesystem::is_empty(folder);
}

class LargeEntriesTest : public ::testing::Test {
protected:
    clipmara::testing::TemporaryDirectory directory;
    double now = 757382400.25;

    std::filesystem::path folder() const { return directory.path / "Clipmara"; }
    std::filesystem::path file() const { return folder() / "history.json"; }
    // The clock lambda reads now at each call, so a test can advance the time of stores that
    // already exist.
    std::unique_ptr<HistoryStore> makeStore() const
    {
        return std::make_unique<HistoryStore>(HistoryLocation{file(), false}, [this] { return now; });
    }
    std::vector<std::string> namesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder()))
            names.push_back(item.path().filename().string());
        return names;
    }
    // Reads the file as it is, without waiting for a save: flush or destroy the store first.
    std::vector<std::string> textsInFile() const
    {
        std::vector<std::string> texts;
        for (const HistoryEntry& entry : HistoryFile::decode(readFile(file())).value_or(std::vector<HistoryEntry>{}))
            texts.push_back(entry.text());
        return texts;
    }
};

// Restores the limit on file sizes, and ignores the signal writing past it sends meanwhile.
class FileSizeLimit {
public:
    // The signal is ignored in the initialiser, before the limit drops. By default SIGXFSZ ends
    // the process; ignored, a write past the limit just fails with an error the code under test
    // can handle.
    explicit FileSizeLimit(rlim_t bytes) : previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit small = previous;
        // Only the soft limit changes. An unprivileged process cannot raise a lowered hard limit
        // again, so the destructor could not restore it.
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous);
        // Restored after the limit, so that the default handling never meets the small limit.
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit previous{};
    void (*previousHandler)(int);
};

}  // namespace

TEST_F(LargeEntriesTest, ALongTextLeavesMemoryAndReadsBackWhole)
{
    std::filesystem::create_directories(folder());
    for (const std::string& text : longTexts()) {
        const HistoryEntry inMemory = entryOf(text);
        // keptOnDisk returns a new entry and leaves the one it is called on as it was, so the two
        // can be compared field by field.
        const HistoryEntry onDisk = inMemory.keptOnDisk(folder());
        ASSERT_TRUE(onDisk.isTextOnDisk()) << text.size();
        EXPECT_EQ(onDisk.id(), inMemory.id());
        EXPECT_EQ(onDisk.textSize(), text.size());
        EXPECT_EQ(onDisk.readText(), text);
        EXPECT_EQ(onDisk.preview(), inMemory.preview());
        EXPECT_EQ(onDisk.searchForm(), inMemory.searchForm());
        // The form covers only the start of a text, so its size stays near searchedSize even for
        // the largest text a store keeps.
        EXPECT_LE(onDisk.searchForm().size(), HistoryEntry::searchedSize + 16);

        // Marking it acted on shares the text; the file goes with the last entry holding it.
        const HistoryEntry marked = onDisk.fulfilled("Open", 2.5);
        EXPECT_TRUE(marked.isTextOnDisk());
        EXPECT_EQ(marked.text(), text);
        EXPECT_EQ(marked.action(), "Open");
        EXPECT_NE(marked.id(), onDisk.id());
    }
    // Nothing named is left behind: the files have no name.
    EXPECT_TRUE(isEmptyFolder(folder()));

    // Exactly spillSize bytes stay in memory, while the first long text, one byte longer, goes to
    // disk: the bound itself is not spilled.
    const HistoryEntry atTheBound = entryOf(std::string(HistoryEntry::spillSize, 'x')).keptOnDisk(folder());
    EXPECT_FALSE(atTheBound.isTextOnDisk());
    EXPECT_EQ(atTheBound.textSize(), HistoryEntry::spillSize);
}

TEST_F(LargeEntriesTest, ThousandsOfLongTextsShareOneDescriptorAndGiveBackTheirSpace)
{
    std::filesystem::create_directories(folder());
    // The descriptors open on files of the folder.
    const auto spillFiles = [this] {
        std::vector<std::string> found;
        std::error_code error;
        for (int descriptor = 0; descriptor < 4096; ++descriptor) {
            const auto target = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(descriptor), error);
            if (!error && target.string().starts_with(folder().string()))
                found.push_back("/proc/self/fd/" + std::to_string(descriptor));
        }
        return found;
    };
    std::vector<HistoryEntry> entries;
    // More than the usual limit of 1024 open files.
    for (std::size_t i = 0; i < 1500; ++i)
        entries.push_back(entryOf(longText('d', HistoryEntry::spillSize + 1 + i)).keptOnDisk(folder()));
    for (const HistoryEntry& entry : entries)
        ASSERT_TRUE(entry.isTextOnDisk());
    EXPECT_EQ(entries[1234].text(), longText('d', HistoryEntry::spillSize + 1 + 1234));
    const std::vector<std::string> open = spillFiles();
    ASSERT_EQ(open.size(), 1u);

    struct stat status { };
    ASSERT_EQ(::stat(open.front().c_str(), &status), 0);
    const auto allocated = status.st_blocks;
    entries.erase(entries.begin() + 10, entries.end());
    ASSERT_EQ(::stat(open.front().c_str(), &status), 0);
    EXPECT_LT(status.st_blocks, allocated / 10) << "the space of dropped texts is given back";
    EXPECT_EQ(entries[9].text(), longText('d', HistoryEntry::spillSize + 10));
    entries.clear();
    EXPECT_TRUE(spillFiles().empty());
}

TEST_F(LargeEntriesTest, ASpillThatCannotBeMadeKeepsTheTextInMemory)
{
    writeFile(directory.path / "a file", "not a folder");
    std::filesystem::create_directories(folder());
    // 3 MiB, so under the 1 MiB limit of the last case the spill starts well and fails about a
    // third of the way through.
    const std::string text = longTexts()[2];
    const struct {
        const char* situation;
        std::filesystem::path folder;
        rlim_t fileSizeLimit;
    } cases[] = {
        {"no folder at all", {}, RLIM_INFINITY},
        {"a folder that is gone", directory.path / "gone", RLIM_INFINITY},
        {"a file in the folder's place", directory.path / "a file", RLIM_INFINITY},
        {"the disk fills up halfway", folder(), 1u << 20},
    };
    for (const auto& each : cases) {
        // Lives for one round of the loop, so each case starts from the limit the process had
        // before.
        const FileSizeLimit limit(each.fileSizeLimit);
        const HistoryEntry entry = entryOf(text).keptOnDisk(each.folder);
        EXPECT_FALSE(entry.isTextOnDisk()) << each.situation;
        EXPECT_EQ(entry.readText(), text) << each.situation;
        EXPECT_EQ(entry.preview(), "Entry b first line") << each.situation;
    }
    // The spill that broke off halfway leaves no partial file either.
    EXPECT_TRUE(isEmptyFolder(folder()));
}

TEST_F(LargeEntriesTest, HeldOnDiskOrNotTheFileIsTheSame)
{
    std::filesystem::create_directories(folder());
    std::vector<HistoryEntry> inMemory;
    std::vector<HistoryEntry> onDisk;
    for (const std::string& text : longTexts()) {
        // Timestamps come from the list's length and run 10, 21, 12, 23 and so on. They do not
        // ascend, so the comparison by index below also shows that the file keeps the order of the
        // list.
        inMemory.push_back(entryOf(text, 10.0 + static_cast<double>(inMemory.size())));
        // The first ten bytes of every long text are ASCII, so the cut cannot split a character.
        inMemory.push_back(entryOf("short " + text.substr(0, 10), 20.0 + static_cast<double>(inMemory.size())));
    }
    for (const HistoryEntry& entry : inMemory)
        onDisk.push_back(entry.keptOnDisk(folder()));
    const auto bytes = HistoryFile::encode(onDisk);
    // Two failed encodings would be equal as empty optionals, so success is required before they
    // are compared.
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes, HistoryFile::encode(inMemory));

    // Read with a folder, every long text goes to disk as it is read; the texts and fields are the same.
    const auto decoded = HistoryFile::decode(*bytes, folder());
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), inMemory.size());
    for (std::size_t i = 0; i < inMemory.size(); ++i) {
        // Short entries stay in memory even when a folder is given; the size alone decides.
        EXPECT_EQ((*decoded)[i].isTextOnDisk(), inMemory[i].textSize() > HistoryEntry::spillSize) << i;
        EXPECT_EQ((*decoded)[i].id(), inMemory[i].id());
        EXPECT_EQ((*decoded)[i].text(), inMemory[i].text()) << i;
    }
    // Encoding what was just spilled while reading gives the same bytes once more, so nothing
    // changes over a full round.
    EXPECT_EQ(HistoryFile::encode(*decoded), bytes);
}

TEST_F(LargeEntriesTest, AStoreKeepsLongTextsOnDiskThroughSaveLoadAndMarking)
{
    const auto& texts = longTexts();
    {
        auto store = makeStore();
        for (const std::string& text : texts)
            store->addEntry(text, PasteMode::plainText, std::nullopt);
        store->addEntry(texts[1], PasteMode::cuewise, ContentKind::url);
        store->markLastIntentFulfilled("Open");
        for (const HistoryEntry& entry : store->entries())
            EXPECT_TRUE(entry.isTextOnDisk());
        EXPECT_EQ(store->entries().back().action(), "Open");
    }
    std::vector<std::string> expected = texts;
    expected.push_back(texts[1]);
    EXPECT_EQ(textsInFile(), expected);

    auto reopened = makeStore();
    ASSERT_EQ(reopened->entries().size(), expected.size());
    for (const HistoryEntry& entry : reopened->entries())
        EXPECT_TRUE(entry.isTextOnDisk());
    EXPECT_EQ(textsOf(reopened->entries()), expected);
    EXPECT_EQ(reopened->entries().back().action(), "Open");
    // Another save writes them whole again.
    reopened->addEntry("after", PasteMode::cuewise, std::nullopt);
    reopened->flush();
    expected.push_back("after");
    EXPECT_EQ(textsInFile(), expected);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"history.lock", "history.json"}));
}

TEST_F(LargeEntriesTest, AFolderGoneWhileRunningKeepsTheCopyInMemoryAndSavesItWhole)
{
    auto store = makeStore();
    // Taken away after the store is made, so the next copy finds no folder to spill into.
    std::filesystem::remove_all(folder());
    store->addEntry(longTexts()[2], PasteMode::plainText, std::nullopt);
    EXPECT_FALSE(store->entries().back().isTextOnDisk());
    store->flush();  // the writer makes the folder again
    EXPECT_EQ(textsInFile(), std::vector<std::string>{longTexts()[2]});
}

TEST_F(LargeEntriesTest, JoiningAnotherStoresFileKeepsBothSidesLongTextsWhole)
{
    const auto& texts = longTexts();
    auto first = makeStore();
    first->addEntry(texts[0], PasteMode::cuewise, std::nullopt);
    first->flush();
    ::testing::internal::CaptureStderr();
    auto second = makeStore();
    // The rest depends on this: while the first store lives, the second only collects its copies
    // in memory and has something to join later.
    ASSERT_FALSE(second->canWrite());
    // The clock moves before each later copy, so the four texts are recorded at 0, 1, 2 and 3
    // seconds, alternating between the stores. The joined list has one right order by time, that
    // of longTexts().
    now += 1;
    second->addEntry(texts[1], PasteMode::cuewise, std::nullopt);
    now += 1;
    first->addEntry(texts[2], PasteMode::cuewise, std::nullopt);
    first->flush();
    // Ends the first store after its last text is in the file, which lets the second one become
    // the writer.
    first.reset();
    now += 1;
    // By the time the flush after this copy is done, the second store has taken over the file and
    // joined it with its own entries.
    second->addEntry(texts[3], PasteMode::cuewise, std::nullopt);
    second->flush();
    ::testing::internal::GetCapturedStderr();

    ASSERT_TRUE(second->canWrite());
    EXPECT_EQ(textsInFile(), texts);
    // The third text was copied only in the first store, so the second can have it only from the
    // file.
    EXPECT_EQ(textsOf(second->entries()), texts);
    for (const HistoryEntry& entry : second->entries())
        EXPECT_TRUE(entry.isTextOnDisk());
}
