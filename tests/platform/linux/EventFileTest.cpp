#include "platform/linux/EventFile.h"

#include "../history/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace clipmara;
using clipmara::testing::TemporaryDirectory;

namespace {

EventFile::Environment environmentOf(std::map<std::string, std::string> variables)
{
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        return found != variables.end() ? std::optional<std::string>(found->second) : std::nullopt;
    };
}

mode_t modeOf(const std::filesystem::path& path)
{
    struct stat status { };
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(EventFile, GoesToThePrivateRuntimeFolderElseTheCache)
{
    TemporaryDirectory root;
    const auto runtime = root.path / "run";
    const auto open = root.path / "open";
    std::filesystem::create_directory(runtime);
    std::filesystem::create_directory(open);
    ::chmod(runtime.c_str(), 0700);
    ::chmod(open.c_str(), 0755);
    const std::string home = (root.path / "home").string();
    const struct {
        std::map<std::string, std::string> environment;
        std::filesystem::path folder;
    } cases[] = {
        {{{"XDG_RUNTIME_DIR", runtime.string()}, {"HOME", home}}, runtime / "Clipmara"},
        // a runtime folder others may enter is passed over
        {{{"XDG_RUNTIME_DIR", open.string()}, {"XDG_CACHE_HOME", "/c"}, {"HOME", home}}, "/c/Clipmara/events"},
        {{{"XDG_RUNTIME_DIR", "relative"}, {"XDG_CACHE_HOME", "also/relative"}, {"HOME", home}},
            root.path / "home" / ".cache" / "Clipmara" / "events"},
        {{{"HOME", ""}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventFile::folder(environmentOf(c.environment)), c.folder);
}

TEST(EventFile, WritesANewFileOnlyTheUserCanRead)
{
    TemporaryDirectory root;
    const auto folder = root.path / "cache" / "Clipmara" / "events";
    const auto first = EventFile::write(folder, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    const auto second = EventFile::write(folder, "second");
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->parent_path(), folder);
    EXPECT_TRUE(first->filename().string().starts_with("event-"));
    EXPECT_EQ(first->extension(), ".ics");
    EXPECT_EQ(clipmara::testing::readFile(*first), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    EXPECT_EQ(clipmara::testing::readFile(*second), "second");
    EXPECT_EQ(modeOf(*first), 0600u);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(folder.parent_path()), 0700u);
}

// Event files a calendar has long read go with the next write; nothing else in the folder does.
TEST(EventFile, OldEventFilesGo)
{
    TemporaryDirectory root;
    const auto folder = root.path / "events";
    const auto old = EventFile::write(folder, "old");
    ASSERT_TRUE(old);
    for (const char* name : {"event-kept.ics", "notes.txt"})
        clipmara::testing::writeFile(folder / name, "x");
    const timespec longAgo[2] = {{0, UTIME_OMIT}, {::time(nullptr) - time_t{2} * 86400, 0}};
    for (const auto& file : {*old, folder / "notes.txt"})
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), longAgo, 0), 0);
    const auto fresh = EventFile::write(folder, "new");
    ASSERT_TRUE(fresh);
    std::vector<std::string> expected{"event-kept.ics", fresh->filename().string(), "notes.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(folder), expected);
}

// A folder that is a link, or someone else's, is never written in; its mode is left alone.
TEST(EventFile, NoFolderButARealOneOfOurs)
{
    TemporaryDirectory root;
    const auto elsewhere = root.path / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    std::filesystem::create_directory_symlink(elsewhere, root.path / "link");
    EXPECT_FALSE(EventFile::write(root.path / "link", "x"));
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    EXPECT_FALSE(EventFile::write({}, "x"));
    EXPECT_FALSE(EventFile::write("relative/folder", "x"));
    if (::geteuid() == 0) {
        const auto foreign = root.path / "foreign";
        std::filesystem::create_directory(foreign);
        ::chmod(foreign.c_str(), 0777);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(EventFile::write(foreign, "x"));
        EXPECT_TRUE(std::filesystem::is_empty(foreign));
        EXPECT_EQ(modeOf(foreign), 0777u);
    }
}
