#include "history/DurableWriter.h"
#include "history/HistoryFile.h"
#include "history/HistoryStore.h"
#include "base/Log.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace clipmara;
using clipmara::testing::permissionsOf;
using clipmara::testing::readFile;
using clipmara::testing::writeFile;

namespace {

// The directory is made anew for each test. The folder inside it does not exist at first, so a
// test either creates it or leaves that to the store.
class HistoryPersistenceTest : public ::testing::Test {
protected:
    clipmara::testing::TemporaryDirectory directory;
    // Counted in seconds from the start of 2001: 8766 days of 86400 seconds make 757382400. The
    // names of files kept aside contain this moment as 20250101-000000, without the fraction.
    double now = 757382400.25;  // 2025-01-01 00:00:00.25 UTC

    std::filesystem::path folder() const { return directory.path / "data" / "Clipmara"; }
    std::filesystem::path file() const { return folder() / "history.json"; }
    HistoryStore makeStore() const { return makeStoreAt(file()); }
    HistoryStore makeStoreAt(std::filesystem::path path) const
    {
        // The clock reads now through the fixture at the time of the call, so the store must not
        // outlive the test.
        return HistoryStore(HistoryLocation{std::move(path), false}, [this] { return now; });
    }

    std::vector<std::string> namesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(folder()))
            names.push_back(item.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Restores the process's umask when the test ends.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : previous(::umask(mask)) { }
    ~ScopedUmask() { ::umask(previous); }

private:
    mode_t previous;
};

}  // namespace

TEST_F(HistoryPersistenceTest, TheFolderIsPrivateAndTheFileReadableByItsOwnerOnly)
{
    // With a mask of 0 the system takes no permission bits away. The modes checked below are
    // therefore the ones the store asks for itself.
    ScopedUmask openToAll(0);
    {
        // There is no flush in this block: the file is expected right after it, so the end of the
        // store must complete the pending save.
        auto store = makeStore();
        store.addEntry("password123", PasteMode::plainText, std::nullopt);
    }
    EXPECT_EQ(permissionsOf(folder()), 0700u);
    EXPECT_EQ(permissionsOf(folder().parent_path()), 0700u);  // created on the way
    EXPECT_EQ(permissionsOf(file()), 0600u);
    EXPECT_EQ(permissionsOf(directory.path), 0700u);  // mkdtemp's, left alone

    // A folder and file from before with wider access become private at the next start and save.
    ::chmod(folder().c_str(), 0755);
    ::chmod(file().c_str(), 0644);
    auto store = makeStore();
    store.addEntry("another", PasteMode::plainText, std::nullopt);
    store.flush();
    EXPECT_EQ(permissionsOf(folder()), 0700u);
    EXPECT_EQ(permissionsOf(file()), 0600u);
}

TEST_F(HistoryPersistenceTest, AnUnreadableFileIsKeptAsideBeforeTheFirstSave)
{
    std::filesystem::create_directories(folder());
    const std::string bytes = R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"precious"}])";
    writeFile(file(), bytes);
    writeFile(folder() / "history-unreadable-20250101-000000.json", "an older one");

    auto store = makeStore();
    EXPECT_TRUE(store.entries().empty());
    EXPECT_EQ(readFile(file()), bytes);  // untouched until something is saved

    store.addEntry("new", PasteMode::cuewise, std::nullopt);
    store.flush();
    EXPECT_EQ(namesInFolder(),
        (std::vector<std::string>{"history-unreadable-20250101-000000-2.json",
            "history-unreadable-20250101-000000.json", "history.json", "history.lock"}));
    EXPECT_EQ(readFile(folder() / "history-unreadable-20250101-000000-2.json"), bytes);
    EXPECT_EQ(readFile(folder() / "history-unreadable-20250101-000000.json"), "an older one");
    const auto saved = HistoryFile::decode(readFile(file()));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1u);

    // Later saves of the run replace the new file only.
    store.addEntry("newer", PasteMode::cuewise, std::nullopt);
    store.flush();
    EXPECT_EQ(namesInFolder().size(), 4u);
    EXPECT_EQ(HistoryFile::decode(readFile(file()))->size(), 2u);
}

TEST_F(HistoryPersistenceTest, BadFilesGiveAnEmptyStoreAndAreKept)
{
    const std::string entry =
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","timestamp":1,"mode":"m","isIntentFulfilled":false})";
    const std::map<std::string, std::string> files{
        {"truncated", "[" + entry + "," + entry.substr(0, 30)},
        {"not JSON", "\x89PNG\r\n\x1a\n"},
        {"wrong shape", R"({"entries":[]})"},
        // Appended, not "[" + substr(): GCC 12 at -O3 reports a false -Wrestrict on that form.
        {"invalid UTF-8",
            std::string("[").append(entry, 0, 60).append("\xF0\x28\x8C\xBC").append(entry, 60).append("]")},
        {"lone surrogate", std::string("[").append(entry, 0, 60).append("\\udfff").append(entry, 60).append("]")},
        {"empty", ""},
        {"100 MB of garbage", std::string(100u << 20, '[')},
    };
    for (const auto& [name, bytes] : files) {
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        writeFile(file(), bytes);
        auto store = makeStore();
        EXPECT_TRUE(store.entries().empty()) << name;
        store.addEntry("fresh", PasteMode::cuewise, std::nullopt);
        store.flush();
        EXPECT_EQ(HistoryFile::decode(readFile(file()))->size(), 1u) << name;
        EXPECT_EQ(namesInFolder().size(), 3u) << name;  // with the lock
        EXPECT_EQ(readFile(folder() / "history-unreadable-20250101-000000.json"), bytes) << name;
    }
}

TEST_F(HistoryPersistenceTest, A100MegabyteHistoryLoads)
{
    std::filesystem::create_directories(folder());
    const std::string text(100u << 20, 'x');
    writeFile(file(),
        *HistoryFile::encode(std::vector{HistoryEntry::make(text, "cuewise", std::nullopt, std::nullopt, false, 1)}));
    auto store = makeStore();
    ASSERT_EQ(store.entries().size(), 1u);
    EXPECT_EQ(store.entries().front().text().size(), text.size());
}

TEST_F(HistoryPersistenceTest, SomethingElseAtThePathIsNeitherReadNorReplaced)
{
    // Makes history.json itself a directory with something in it, which a rename of a regular file
    // cannot replace.
    std::filesystem::create_directories(file() / "inside");
    ::mkfifo((folder() / "pipe.json").c_str(), 0600);
    for (const auto& path : {file(), folder() / "pipe.json"}) {
        // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
        // does here.
        auto store = makeStoreAt(path);  // must not block on the pipe
        EXPECT_TRUE(store.entries().empty());
        store.addEntry("fresh", PasteMode::cuewise, std::nullopt);
        store.flush();
        EXPECT_TRUE(std::filesystem::is_regular_file(path));
    }
    // Both are moved aside whole, the directory with its content. The first part of the new name
    // comes from the file's own name, hence "pipe" for the second.
    EXPECT_TRUE(std::filesystem::is_directory(folder() / "history-unreadable-20250101-000000.json" / "inside"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder() / "pipe-unreadable-20250101-000000.json"));
}

TEST_F(HistoryPersistenceTest, AFailedWriteKeepsTheOldFileAndTheListForTheNextSave)
{
    auto store = makeStore();
    store.addEntry("first", PasteMode::cuewise, std::nullopt);
    store.flush();
    const std::string before = readFile(file());

    // A file-size limit makes writes fail even for root, like a full disk.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    ::getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit small = previousLimit;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    store.addEntry(std::string(1000, 'y'), PasteMode::cuewise, std::nullopt);
    store.addEntry("third", PasteMode::cuewise, std::nullopt);
    store.flush();
    ::setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(readFile(file()), before);
    for (const std::string& name : namesInFolder())
        EXPECT_FALSE(name.starts_with(".history.json.saving-")) << name;  // no temporary file left
    EXPECT_EQ(store.entries().size(), 3u);

    store.save();
    store.flush();
    EXPECT_EQ(HistoryFile::decode(readFile(file()))->size(), 3u);
}

TEST_F(HistoryPersistenceTest, AReadOnlyFolderKeepsTheOldFileAndTheList)
{
    // Permission bits do not stop root, so the save would succeed and the old content would be
    // gone.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    auto store = makeStore();
    store.addEntry("first", PasteMode::cuewise, std::nullopt);
    store.flush();
    // The mode 0500 set next still allows listing and reading but no new names in the folder. It
    // is set back to 0700 before the last save, which then must bring both entries to disk.
    const std::string before = readFile(file());
    ::chmod(folder().c_str(), 0500);
    store.addEntry("second", PasteMode::cuewise, std::nullopt);
    store.flush();
    ::chmod(folder().c_str(), 0700);
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(store.entries().size(), 2u);
    store.save();
    store.flush();
    EXPECT_EQ(HistoryFile::decode(readFile(file()))->size(), 2u);
}

TEST_F(HistoryPersistenceTest, AKilledSaveLeavesACompleteFile)
{
    std::vector<HistoryEntry> entries;
    for (int i = 0; i < 1000; ++i)
        entries.push_back(HistoryEntry::make(
            "entry " + std::to_string(i) + " " + std::string(200, 'z'), "cuewise", "URL", std::nullopt, false, i));
    std::filesystem::create_directories(folder());
    writeFile(file(), *HistoryFile::encode(entries));

    std::mt19937 random(20250101);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int interruptedWrites = 0;
    // 40 rounds, and more until a kill has landed in the middle of a write (a slow build makes those
    // moments rarer).
    for (int round = 0; round < 40 || (interruptedWrites == 0 && round < 400); ++round) {
        const auto previous = HistoryFile::decode(readFile(file()));
        ASSERT_TRUE(previous);
        std::vector<std::string> before;
        for (const auto& entry : *previous)
            before.push_back(entry.text());
        const std::string copyPrefix = "round " + std::to_string(round) + " copy ";
        // Every eighth copy is long, so that kills land inside appends and folds come often.
        const auto copyText = [&copyPrefix](int copy) {
            std::string text = copyPrefix + std::to_string(copy);
            if (copy % 8 == 7)
                text.append(std::size_t{300} << 10, 'L');
            return text;
        };
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = makeStore();  // also clears what the previous child left
            store.addEntry(copyPrefix + "0", PasteMode::cuewise, std::nullopt);
            store.flush();
            // From here on one save follows the other.
            const char started = 1;
            (void)!::write(ready[1], &started, 1);
            for (int copy = 1;; ++copy) {
                store.addEntry(copyText(copy), PasteMode::cuewise, std::nullopt);
                // Now and then a fold, as at a quit.
                if (copy % 32 == 0)
                    store.flush();
            }
        }
        // The clock starts once the child is saving, however slow its start.
        char started = 0;
        (void)!::read(ready[0], &started, 1);
        ::close(ready[0]);
        ::close(ready[1]);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        // What a start finds: the file and the journals the child left; whether a kill landed in an
        // append (a record cut short) or a fold (its temporary file left).
        std::vector<HistoryEntry> loaded;
        bool cut = false;
        for (const std::string& name : namesInFolder())
            cut = cut || name.starts_with(".history.json.saving-");
        {
            const Log::Sink previous = Log::redirect([&cut](Log::Level, Log::Area, std::string_view line) {
                cut = cut || line.find("cut short") != std::string_view::npos;
            });
            loaded = makeStore().entries();
            Log::redirect(previous);
        }
        const std::vector<HistoryEntry>* saved = &loaded;
        EXPECT_GE(saved->size(), 1000u);
        EXPECT_LE(saved->size(), HistoryStore::maxEntries);
        // What was there before, then the child's first copies in order: nothing it had is lost.
        std::vector<std::string> texts;
        std::size_t copies = 0;
        for (const auto& entry : *saved) {
            texts.push_back(entry.text());
            copies += entry.text().starts_with(copyPrefix);
        }
        std::vector<std::string> expected = before;
        for (std::size_t copy = 0; copy < copies; ++copy)
            expected.push_back(copyText(static_cast<int>(copy)));
        if (expected.size() > HistoryStore::maxEntries)
            expected.erase(expected.begin(), expected.end() - static_cast<std::ptrdiff_t>(HistoryStore::maxEntries));
        if (texts != expected) {
            std::size_t same = 0;
            while (same < texts.size() && same < expected.size() && texts[same] == expected[same])
                ++same;
            ADD_FAILURE() << "round " << round << ": " << texts.size() << " loaded, " << expected.size()
                          << " expected, the same up to " << same << ": "
                          << (same < texts.size() ? texts[same].substr(0, 40) : "-") << " / "
                          << (same < expected.size() ? expected[same].substr(0, 40) : "-");
            return;
        }
        if (cut)
            ++interruptedWrites;
    }
    RecordProperty("interruptedWrites", interruptedWrites);
    EXPECT_GT(interruptedWrites, 0) << "no kill landed in the middle of a write";

    makeStore();
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{"history.json", "history.lock"}));
}

TEST_F(HistoryPersistenceTest, LeftoversAreRemovedButOtherFilesStay)
{
    std::filesystem::create_directories(folder());
    writeFile(folder() / ".history.json.saving-AbC123", "half");
    writeFile(folder() / ".history.json.saving-toolong1", "not ours");
    writeFile(folder() / "notes.txt", "mine");
    makeStore();
    EXPECT_EQ(
        namesInFolder(), (std::vector<std::string>{".history.json.saving-toolong1", "history.lock", "notes.txt"}));
}

TEST_F(HistoryPersistenceTest, TheTemporaryFallbackIsWrittenButNotRead)
{
    const auto fallback = directory.path / "Clipmara_history.json";
    writeFile(fallback,
        *HistoryFile::encode(std::vector{HistoryEntry::make("old", "cuewise", std::nullopt, std::nullopt, false, 1)}));
    HistoryStore store(HistoryLocation{fallback, true}, [this] { return now; });
    EXPECT_TRUE(store.entries().empty());
    store.addEntry("new", PasteMode::cuewise, std::nullopt);
    store.flush();
    const auto saved = HistoryFile::decode(readFile(fallback));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ(saved->front().text(), "new");
    EXPECT_EQ(permissionsOf(fallback), 0600u);
}

TEST(HistoryLocation, DataDirectoryFromTheEnvironment)
{
    // Real folders, since a data directory that cannot hold ours is passed over.
    clipmara::testing::TemporaryDirectory root;
    const std::string data = (root.path / "data").string();  // missing, and can be made
    const std::string home = (root.path / "home" / "ann").string();
    const std::string temporary = (root.path / "tmp").string();
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(temporary);
    // The folder carries the user's id, so that users who share one temporary directory get
    // separate folders.
    const std::string privateTemporary = temporary + "/clipmara-" + std::to_string(::geteuid());
    // An XDG_DATA_HOME that is empty or relative counts as not set, and HOME takes over. Without
    // an absolute HOME the temporary directory is used and marked as a fallback, and a relative
    // TMPDIR in turn gives way to /tmp.
    const struct {
        std::map<std::string, std::string> environment;
        std::string file;
        bool fallback;
    } cases[] = {
        {{{"XDG_DATA_HOME", data}, {"HOME", home}}, data + "/Clipmara/history.json", false},
        {{{"HOME", home}}, home + "/.local/share/Clipmara/history.json", false},
        {{{"XDG_DATA_HOME", ""}, {"HOME", home}}, home + "/.local/share/Clipmara/history.json", false},
        {{{"XDG_DATA_HOME", "relative/data"}, {"HOME", home}}, home + "/.local/share/Clipmara/history.json", false},
        {{{"TMPDIR", temporary}}, privateTemporary + "/Clipmara_history.json", true},
        {{{"HOME", "relative"}, {"TMPDIR", temporary}}, privateTemporary + "/Clipmara_history.json", true},
        {{{"TMPDIR", "relative"}}, "/tmp/clipmara-" + std::to_string(::geteuid()) + "/Clipmara_history.json", true},
    };
    for (const auto& row : cases) {
        // The environment is passed in as a function, so the process's own variables play no part.
        // A missing name gives nullopt, while a variable set to an empty text gives that text, and
        // resolve has to cope with both.
        const auto location = HistoryLocation::resolve([&](std::string_view name) -> std::optional<std::string> {
            const auto found = row.environment.find(std::string(name));
            return found == row.environment.end() ? std::nullopt : std::optional(found->second);
        });
        EXPECT_EQ(location.file, row.file);
        EXPECT_EQ(location.isFallback, row.fallback) << row.file;
    }
}
