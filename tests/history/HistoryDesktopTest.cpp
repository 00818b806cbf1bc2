// The history file where a running desktop puts it to the test: two instances, huge copies, folders
#include "EntryTexts.h"
// removed or read-only, links from dotfile managers, a shared temporary directory.
#include "history/HistoryFile.h"
#include "history/HistoryLock.h"
#include "history/HistoryStore.h"
#include "history/StoredText.h"
#include "base/Utf8.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <map>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace clipmara;
using clipmara::testing::permissionsOf;
using clipmara::testing::readFile;
using clipmara::testing::writeFile;

namespace {

using clipmara::testing::textsOf;

// Gives each test a fresh directory and a clock it sets by hand. The data folder is not created
// here: the store makes it, or the test does when it needs something in place first.
class HistoryDesktopTest : public ::testing::Test {
protected:
    clipmara::testing::TemporaryDirectory directory;
    // Counted in seconds from the start of 2001: 757382400 is 8766 days, which is 24 years with
    // six leap days.
    double now = 757382400.25;  // 2025-01-01 00:00:00.25 UTC

    std::filesystem::path folder() const { return directory.path / "data" / "Clipmara"; }
    std::filesystem::path file() const { return folder() / "history.json"; }
    // The clock reads now through this at each call, so a test that changes now also moves the
    // time of stores already made. Stores are locals of the test body and are therefore gone
    // before the fixture's members.
    std::unique_ptr<HistoryStore> makeStore() const
    {
        return std::make_unique<HistoryStore>(HistoryLocation{file(), false}, [this] { return now; });
    }
};

// Bytes that do not decode count as an empty list, so a bad file shows up as a failed comparison
// and not as a dereferenced empty optional.
std::vector<std::string> textsIn(const std::filesystem::path& file)
{
    return textsOf(HistoryFile::decode(readFile(file)).value_or(std::vector<HistoryEntry>{}));
}

// symlink_status does not follow the link, so this is true for a dangling or looping link as well.
bool isLink(const std::filesystem::path& path)
{
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path));
}

}  // namespace

TEST_F(HistoryDesktopTest, OnlyTheFirstStoreWritesTheFile)
{
    auto first = makeStore();
    first->addEntry("first's", PasteMode::cuewise, std::nullopt);
    first->flush();
    // What a save of the first store in progress looks like.
    const auto inProgress = folder() / ".history.json.saving-AbC123";
    // Named like a temporary file of a save, so the second store could mistake it for the remains
    // of a crash. Only a store that holds the lock may clear such files away.
    writeFile(inProgress, "half");

    ::testing::internal::CaptureStderr();
    auto second = makeStore();
    const std::string said = ::testing::internal::GetCapturedStderr();

    EXPECT_TRUE(first->canWrite());
    EXPECT_FALSE(second->canWrite());
    EXPECT_NE(said.find("another instance"), std::string::npos) << said;
    // One line of output, so a user who starts a second instance is told once and not for each
    // step that fails.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_TRUE(std::filesystem::exists(inProgress));  // not taken for a leftover
    EXPECT_EQ(textsOf(second->entries()), std::vector<std::string>{"first's"});  // it reads

    second->addEntry("second's", PasteMode::cuewise, std::nullopt);
    second->flush();
    // One entry read from the file and one of its own. The file itself must show only what the
    // first store wrote, as checked below.
    EXPECT_EQ(second->entries().size(), 2u);  // kept in memory only
    first->addEntry("first's again", PasteMode::cuewise, std::nullopt);
    first->flush();
    EXPECT_EQ(textsIn(file()), (std::vector<std::string>{"first's", "first's again"}));

    // Once the writer is gone, the next store takes over.
    first.reset();
    // The second store goes too, because a store that waited may take the lock once it is free,
    // and then the third could not write.
    second.reset();
    auto third = makeStore();
    EXPECT_TRUE(third->canWrite());
    // With no writer left, the same file is now a leftover, and the store that took the lock has
    // removed it.
    EXPECT_FALSE(std::filesystem::exists(inProgress));
}

// The second store starts with both of the first's entries in memory, then gets the lock later.
// Joining must tell its own unsaved entries, which are kept, from those it had merely read, which
// count as deleted if the file no longer has them.
TEST_F(HistoryDesktopTest, AStoreThatWaitedJoinsTheFileOnceTheWriterHasGone)
{
    auto first = makeStore();
    first->addEntry("first's before", PasteMode::cuewise, std::nullopt);
    first->addEntry("deleted later by the first", PasteMode::cuewise, std::nullopt);
    first->flush();
    ::testing::internal::CaptureStderr();
    auto second = makeStore();
    // Each step gets its own second, so the merged order can be checked: the second's entry at +1,
    // the first's at +2 and the second's last at +3.
    now += 1;
    second->addEntry("second's meanwhile", PasteMode::cuewise, std::nullopt);
    now += 1;
    auto firstsList = first->entries();
    // Index 1 is the entry "deleted later by the first", which the second store still holds in
    // memory.
    firstsList.erase(firstsList.begin() + 1);
    first->setEntries(firstsList);
    first->addEntry("first's later", PasteMode::cuewise, std::nullopt);
    first->flush();
    // The first store is still alive and holds the lock, so asking for it explicitly fails too.
    EXPECT_FALSE(second->tryToWrite());

    first.reset();
    now += 1;
    second->addEntry("second's after", PasteMode::cuewise, std::nullopt);
    // This save finds the lock free, takes it and merges the file with the entries in memory
    // before it writes.
    second->flush();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(second->canWrite());
    EXPECT_NE(said.find("is free"), std::string::npos) << said;
    // Everything either recorded, in the order of time; what the first deleted stays deleted.
    const std::vector<std::string> expected{"first's before", "second's meanwhile", "first's later", "second's after"};
    EXPECT_EQ(textsIn(file()), expected);
    EXPECT_EQ(textsOf(second->entries()), expected);
}

// Removing the folder takes away the place the first store had locked, so a second store can lock
// the new one. The first must notice this when it saves and step back, or both would write the
// same file.
TEST_F(HistoryDesktopTest, RemovingTheFolderByHandNeverLetsTwoStoresWrite)
{
    auto first = makeStore();
    first->addEntry("first's", PasteMode::cuewise, std::nullopt);
    first->flush();
    std::filesystem::remove_all(folder());

    ::testing::internal::CaptureStderr();
    auto second = makeStore();  // makes the folder anew and locks it
    EXPECT_TRUE(second->canWrite());
    second->addEntry("second's", PasteMode::cuewise, std::nullopt);
    second->flush();
    first->addEntry("first's again", PasteMode::cuewise, std::nullopt);
    first->flush();
    // The first store could write until its folder was replaced. Its entries stay in memory and
    // are merged once the second store has gone.
    EXPECT_FALSE(first->canWrite());
    EXPECT_EQ(textsIn(file()), std::vector<std::string>{"second's"});

    // The lock file trick of old: nothing beside the history to remove any more.
    second->addEntry("second's again", PasteMode::cuewise, std::nullopt);
    second->flush();
    EXPECT_EQ(textsIn(file()), (std::vector<std::string>{"second's", "second's again"}));

    second.reset();
    first->addEntry("first's last", PasteMode::cuewise, std::nullopt);
    first->flush();
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(first->canWrite());
    const auto texts = textsIn(file());
    for (const char* text : {"first's", "second's", "first's again", "second's again", "first's last"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    // Only presence and number are checked, not order: now does not move in this test, so the
    // entries' times do not tell them apart.
    EXPECT_EQ(texts.size(), 5u);
}

TEST_F(HistoryDesktopTest, TheWriterKeepsWritingIntoAFolderMadeAnew)
{
    auto store = makeStore();
    store->addEntry("before", PasteMode::cuewise, std::nullopt);
    store->flush();
    // The file is gone with its folder, so "before" can only come back from the store's memory:
    // the save has to write the whole list and not just the new entry.
    std::filesystem::remove_all(folder());
    store->addEntry("after", PasteMode::cuewise, std::nullopt);
    store->flush();
    EXPECT_TRUE(store->canWrite());
    EXPECT_EQ(textsIn(file()), (std::vector<std::string>{"before", "after"}));
    // And the new folder is locked against a second store.
    EXPECT_FALSE(makeStore()->canWrite());
}

TEST(StoredText, LongTextsAreCutBetweenCharactersWithAMark)
{
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one character of 18 bytes
    const std::string decomposed = "e\u0301";  // one character of 3 bytes
    const struct {
        std::string name;
        std::string text;
        std::size_t unit;  // what the kept part must be a multiple of
    } cases[] = {
        {"ASCII", std::string(500, 'a'), 1},
        {"two-byte letters",
            [] {
                std::string t;
                for (int i = 0; i < 300; ++i)
                    t += "\u00E9";
                return t;
            }(),
            2},
        {"combining marks",
            [&] {
                std::string t;
                for (int i = 0; i < 200; ++i)
                    t += decomposed;
                return t;
            }(),
            3},
        {"emoji sequences",
            [&] {
                std::string t;
                for (int i = 0; i < 40; ++i)
                    t += family;
                return t;
            }(),
            18},
    };
    constexpr std::size_t limit = 200;
    for (const auto& row : cases) {
        const std::string stored = StoredText::bounded(row.text, limit);
        const std::string note = "\u2026\n[cut from " + std::to_string(row.text.size()) + " bytes]";
        ASSERT_LE(stored.size(), limit) << row.name;
        ASSERT_TRUE(stored.ends_with(note)) << row.name << ": " << stored;
        const std::string kept = stored.substr(0, stored.size() - note.size());
        EXPECT_TRUE(row.text.starts_with(kept)) << row.name;
        EXPECT_EQ(kept.size() % row.unit, 0u) << row.name;
        EXPECT_GT(kept.size() + row.unit, limit - note.size()) << row.name;  // no more cut than needed
    }

    // Texts within the limit are kept whole; one character too long for any cut still gives valid text.
    EXPECT_EQ(StoredText::bounded(std::string(limit, 'a'), limit), std::string(limit, 'a'));
    EXPECT_EQ(StoredText::bounded("short", limit), "short");
    std::string oneCharacter = "a";
    for (int i = 0; i < 2000; ++i)
        oneCharacter += "\u0301";
    const std::string stored = StoredText::bounded(oneCharacter, limit);
    EXPECT_LE(stored.size(), limit);
    EXPECT_TRUE(Utf8::isValid(stored));
}

TEST_F(HistoryDesktopTest, AHugeCopyIsRecordedCutAndTheFileReadsBack)
{
    // The repeated piece is 20 bytes long and mixes characters of one, two and three bytes, so a
    // cut at an arbitrary byte could easily split one.
    std::string huge;
    huge.reserve(50u << 20);
    while (huge.size() < (50u << 20))
        huge += "naïve café 会议 ";
    {
        auto store = makeStore();
        store->addEntry(huge, PasteMode::plainText, std::nullopt);
        store->addEntry("after", PasteMode::cuewise, std::nullopt);
        const std::string& stored = store->entries().front().text();
        EXPECT_LE(stored.size(), StoredText::maximumSize);
        // The cut may fall short of the maximum only by the note and a little more, never by a
        // kilobyte or beyond.
        EXPECT_GT(stored.size(), StoredText::maximumSize - 1024);
        EXPECT_TRUE(stored.ends_with("\u2026\n[cut from " + std::to_string(huge.size()) + " bytes]"));
        // The note for an eight-digit size takes 29 bytes, so dropping the last 40 leaves only
        // text from the original.
        EXPECT_TRUE(huge.starts_with(stored.substr(0, stored.size() - 40)));
        EXPECT_TRUE(Utf8::isValid(stored));
    }
    auto reopened = makeStore();
    ASSERT_EQ(reopened->entries().size(), 2u);
    EXPECT_LE(reopened->entries().front().text().size(), StoredText::maximumSize);
    EXPECT_EQ(reopened->entries().back().text(), "after");
}

TEST(HistoryFileBudget, TheOldestLongTextsAreShortenedUntilTheFileFits)
{
    std::vector<HistoryEntry> entries;
    for (int i = 0; i < 6; ++i)
        entries.push_back(HistoryEntry::make(
            std::to_string(i) + std::string(100'000, 'x'), "cuewise", std::nullopt, std::nullopt, false, i));
    entries.push_back(HistoryEntry::make("short", "cuewise", "URL", "Open", true, 7));
    const std::size_t whole = HistoryFile::encode(entries)->size();
    EXPECT_EQ(HistoryFile::encode(entries, whole), HistoryFile::encode(entries));  // fits: unchanged

    const std::size_t budget = 350'000;
    const auto bytes = HistoryFile::encode(entries, budget);
    ASSERT_TRUE(bytes);
    EXPECT_LE(bytes->size(), budget);
    const auto read = HistoryFile::decode(*bytes);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), entries.size());
    std::vector<bool> shortened;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ((*read)[i].id(), entries[i].id());
        EXPECT_TRUE(entries[i].text().starts_with((*read)[i].text().substr(0, 100)));
        shortened.push_back((*read)[i].text() != entries[i].text());
    }
    // The four oldest had to go down to the reduced size; the newest stay whole.
    EXPECT_EQ(shortened, (std::vector<bool>{true, true, true, true, false, false, false}));
    EXPECT_LE((*read)[0].text().size(), StoredText::reducedSize);
    EXPECT_EQ((*read)[6].action(), "Open");

    // What cannot fit even then is not written at all.
    EXPECT_FALSE(HistoryFile::encode(entries, 1000));
}

TEST_F(HistoryDesktopTest, AFolderRemovedWhileRunningIsMadeAgain)
{
    auto store = makeStore();
    store->addEntry("before", PasteMode::cuewise, std::nullopt);
    store->flush();
    // The parent goes as well, so the save has to create two levels of folders and give the
    // private permissions again.
    std::filesystem::remove_all(directory.path / "data");

    store->addEntry("after", PasteMode::cuewise, std::nullopt);
    store->flush();
    EXPECT_EQ(textsIn(file()), (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(permissionsOf(folder()), 0700u);
    EXPECT_EQ(permissionsOf(file()), 0600u);
}

TEST_F(HistoryDesktopTest, ALinkedFileIsWrittenThroughTheLink)
{
    const auto sync = directory.path / "sync";
    std::filesystem::create_directories(sync);
    std::filesystem::create_directories(folder());
    const auto earlier = *HistoryFile::encode(
        std::vector{HistoryEntry::make("earlier", "cuewise", std::nullopt, std::nullopt, false, 1)});
    const struct {
        std::string name;
        std::filesystem::path linkTo;  // what history.json points to
        std::filesystem::path target;  // where the history then lies
        bool existing;
    } cases[] = {
        {"absolute", sync / "history.json", sync / "history.json", true},
        {"relative", "../../sync/clips.json", sync / "clips.json", true},
        {"chain", folder() / "second-link.json", sync / "chained.json", true},
        {"dangling into an existing folder", sync / "new.json", sync / "new.json", false},
    };
    std::filesystem::create_symlink(sync / "chained.json", folder() / "second-link.json");
    for (const auto& row : cases) {
        std::filesystem::remove(file());
        std::filesystem::create_symlink(row.linkTo, file());
        if (row.existing)
            writeFile(row.target, earlier);
        writeFile(
            row.target.parent_path() / std::string(".").append(row.target.filename().string()).append(".saving-Zz9Zz9"),
            "leftover");
        {
            auto store = makeStore();
            EXPECT_EQ(store->entries().size(), row.existing ? 1u : 0u) << row.name;
            store->addEntry("new", PasteMode::cuewise, std::nullopt);
        }
        EXPECT_TRUE(isLink(file())) << row.name;
        EXPECT_EQ(textsIn(row.target),
            row.existing ? (std::vector<std::string>{"earlier", "new"}) : std::vector<std::string>{"new"})
            << row.name;
        EXPECT_EQ(permissionsOf(row.target), 0600u) << row.name;
        EXPECT_FALSE(std::filesystem::exists(row.target.parent_path() /
            std::string(".").append(row.target.filename().string()).append(".saving-Zz9Zz9")))
            << row.name;
    }
}

TEST_F(HistoryDesktopTest, ALinkThatLeadsNowhereIsLeftAlone)
{
    std::filesystem::create_directories(folder());
    const auto unmounted = directory.path / "drive" / "history.json";
    const struct {
        std::string name;
        std::filesystem::path linkTo;
    } cases[] = {
        {"into a missing folder", unmounted},
        {"a loop", folder() / "history.json"},
    };
    for (const auto& row : cases) {
        std::filesystem::remove(file());
        std::filesystem::create_symlink(row.linkTo, file());
        auto store = makeStore();
        store->addEntry("kept in the journal", PasteMode::cuewise, std::nullopt);
        store->flush();
        EXPECT_TRUE(isLink(file())) << row.name;
        EXPECT_EQ(std::filesystem::read_symlink(file()), row.linkTo) << row.name;
        EXPECT_EQ(textsOf(store->entries()).back(), "kept in the journal") << row.name;
    }

    // Once the drive is there, the next fold writes everything, what waited in the journals too.
    std::filesystem::remove(file());
    std::filesystem::create_symlink(unmounted, file());
    auto store = makeStore();
    store->addEntry("first", PasteMode::cuewise, std::nullopt);
    store->flush();
    std::filesystem::create_directories(unmounted.parent_path());
    store->addEntry("second", PasteMode::cuewise, std::nullopt);
    store->flush();
    EXPECT_EQ(textsIn(unmounted),
        (std::vector<std::string>{"kept in the journal", "kept in the journal", "first", "second"}));
}

TEST_F(HistoryDesktopTest, AnUnreadableLinkedFileIsKeptAsideBesideItsTarget)
{
    const auto sync = directory.path / "sync";
    std::filesystem::create_directories(sync);
    std::filesystem::create_directories(folder());
    writeFile(sync / "history.json", "not JSON");
    std::filesystem::create_symlink(sync / "history.json", file());
    {
        auto store = makeStore();
        store->addEntry("fresh", PasteMode::cuewise, std::nullopt);
    }
    EXPECT_TRUE(isLink(file()));
    // The stamp in the name is the fixture's time to the second. The copy lies in sync, next to
    // the real file, and nothing of the old content is lost when the new history takes its place.
    EXPECT_EQ(readFile(sync / "history-unreadable-20250101-000000.json"), "not JSON");
    EXPECT_EQ(textsIn(sync / "history.json"), std::vector<std::string>{"fresh"});
}

namespace {

// Makes a folder read-only for the test's duration, also for root: the immutable attribute where
// the file system has it, else (not root) its permission bits. False when neither binds.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path path) : path(std::move(path))
    {
        // Permission bits do not stop root, so root needs the immutable attribute, which other
        // users normally may not set.
        if (::geteuid() != 0) {
            immutable = false;
            // The parameter of the same name has been moved from, so the member must be named
            // through this.
            active = ::chmod(this->path.c_str(), 0500) == 0;
            return;
        }
        active = setImmutable(true);
    }
    // Must run before the test's directory is cleaned up, as the entries of an immutable folder
    // cannot be removed.
    ~ReadOnlyFolder() { lift(); }

    void lift()
    {
        // Makes a second call harmless: the test lifts the lock itself, and the destructor calls
        // this again.
        if (!active)
            return;
        if (immutable)
            setImmutable(false);
        else
            ::chmod(path.c_str(), 0700);
        active = false;
    }
    bool binds() const { return active; }

private:
    bool setImmutable(bool on)
    {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor < 0)
            return false;
        int flags = 0;
        // The flags are read first so that the folder's other attributes survive. If reading
        // fails, nothing is written, as flags would then hold no real state.
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(descriptor);
        return done;
    }

    std::filesystem::path path;
    bool immutable = true;
    bool active = false;
};

}  // namespace

// Failing to save must cost nothing but the save: the store still reads, records and marks
// entries, and catches up once the folder is writable.
TEST_F(HistoryDesktopTest, AReadOnlyFolderKeepsTheHistoryInMemory)
{
    {
        auto store = makeStore();
        // This store is destroyed before the folder is locked, so the file exists with one entry.
        store->addEntry("on disk", PasteMode::cuewise, std::nullopt);
    }
    const std::string before = readFile(file());
    ReadOnlyFolder readOnly(folder());
    if (!readOnly.binds())
        GTEST_SKIP() << "no way to make a folder read-only here";

    // A start in the read-only folder reads the history and goes on recording in memory.
    auto store = makeStore();
    EXPECT_EQ(textsOf(store->entries()), std::vector<std::string>{"on disk"});
    store->addEntry("in memory", PasteMode::cuewise, std::nullopt);
    store->markLastIntentFulfilled("Open");
    store->addEntry("also in memory", PasteMode::plainText, std::nullopt);
    store->flush();
    // Compared byte for byte, so neither the new entries nor the fulfilled intent may have reached
    // the file.
    EXPECT_EQ(readFile(file()), before);
    EXPECT_EQ(store->entries().size(), 3u);

    // Writable again: the next save writes the whole list.
    readOnly.lift();
    // No entry is added here, so save must write what earlier attempts could not.
    store->save();
    store->flush();
    EXPECT_EQ(textsIn(file()), (std::vector<std::string>{"on disk", "in memory", "also in memory"}));
}

TEST(HistoryLocationFallback, APrivateDirectoryOfOurOwn)
{
    clipmara::testing::TemporaryDirectory root;
    const auto temporary = root.path / "tmp";
    const auto runtime = root.path / "run";
    const auto named = temporary / ("clipmara-" + std::to_string(::geteuid()));
    const auto aFile = root.path / "a-file";
    std::filesystem::create_directories(root.path / "home");
    writeFile(aFile, "x");
    auto resolve = [&](std::map<std::string, std::string> environment) {
        environment.emplace("TMPDIR", temporary.string());
        return HistoryLocation::resolve([&](std::string_view name) -> std::optional<std::string> {
            const auto found = environment.find(std::string(name));
            return found == environment.end() ? std::nullopt : std::optional(found->second);
        });
    };
    auto reset = [&] {
        std::filesystem::remove_all(temporary);
        std::filesystem::remove_all(runtime);
        std::filesystem::create_directories(temporary);
        std::filesystem::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
    };

    // A data directory that cannot hold ours is passed over: first for HOME's, then for the fallback.
    reset();
    EXPECT_EQ(resolve({{"XDG_DATA_HOME", aFile.string()}, {"HOME", (root.path / "home").string()}}).file,
        root.path / "home" / ".local" / "share" / "Clipmara" / "history.json");
    EXPECT_EQ(resolve({{"XDG_DATA_HOME", (aFile / "under").string()}, {"HOME", aFile.string()},
                          {"XDG_RUNTIME_DIR", runtime.string()}})
                  .file,
        runtime / "Clipmara_history.json");

    // The runtime directory when it is private to us.
    reset();
    EXPECT_EQ(resolve({{"XDG_RUNTIME_DIR", runtime.string()}}).file, runtime / "Clipmara_history.json");
    ::chmod(runtime.c_str(), 0755);
    EXPECT_EQ(resolve({{"XDG_RUNTIME_DIR", runtime.string()}}).file, named / "Clipmara_history.json");
    EXPECT_EQ(permissionsOf(named), 0700u);

    // Ours from before with wider access is closed again.
    ::chmod(named.c_str(), 0777);
    EXPECT_EQ(resolve({}).file, named / "Clipmara_history.json");
    EXPECT_EQ(permissionsOf(named), 0700u);

    // The name taken by something else: a link, a file or (checked as root) another user's folder.
    std::vector<std::function<void()>> squatters = {
        [&] { std::filesystem::create_directory_symlink(runtime, named); },
        [&] { writeFile(named, "x"); },
    };
    if (::geteuid() == 0) {
        squatters.push_back([&] {
            std::filesystem::create_directory(named);
            ::chmod(named.c_str(), 0777);
            (void)!::chown(named.c_str(), 65534, 65534);
        });
    }
    for (const auto& squat : squatters) {
        reset();
        squat();
        const auto location = resolve({});
        EXPECT_TRUE(location.isFallback);
        const auto chosen = location.file.parent_path();
        EXPECT_EQ(chosen.parent_path(), temporary);
        EXPECT_TRUE(chosen.filename().string().starts_with(named.filename().string() + "-")) << chosen;
        EXPECT_EQ(permissionsOf(chosen), 0700u);
        EXPECT_FALSE(isLink(chosen));
    }
}

// In a temporary directory others may put something in the place of the fallback folder, so the
// store has to look at the folder again at later saves and not only at the start.
TEST_F(HistoryDesktopTest, TheTemporaryFallbackIsWrittenOnlyWhileItIsOurs)
{
    const auto privateFolder = directory.path / "clipmara-fallback";
    const auto fallback = privateFolder / "Clipmara_history.json";
    std::filesystem::create_directory(privateFolder);
    ::chmod(privateFolder.c_str(), 0700);
    // The flag marks the location as the fallback, so the folder is held to stricter rules than
    // the usual data folder.
    HistoryStore store(HistoryLocation{fallback, true}, [this] { return now; });
    store.addEntry("first", PasteMode::cuewise, std::nullopt);
    store.flush();
    EXPECT_EQ(textsIn(fallback), std::vector<std::string>{"first"});

    // Cleaned away by the system: made again, private.
    std::filesystem::remove_all(privateFolder);
    store.addEntry("second", PasteMode::cuewise, std::nullopt);
    store.flush();
    EXPECT_EQ(textsIn(fallback), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(permissionsOf(privateFolder), 0700u);

    // Someone else's folder in its place (here a link to one): nothing is written there.
    const auto elsewhere = directory.path / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::remove_all(privateFolder);
    // A link to the history file is followed in the usual location, but a link in place of the
    // fallback folder must not be.
    std::filesystem::create_directory_symlink(elsewhere, privateFolder);
    store.addEntry("third", PasteMode::cuewise, std::nullopt);
    store.flush();
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    // The refused save loses nothing: all three entries are still in memory.
    EXPECT_EQ(store.entries().size(), 3u);
}
