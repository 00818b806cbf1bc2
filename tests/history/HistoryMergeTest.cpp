#include "history/HistoryMerge.h"

#include <gtest/gtest.h>

#include <map>

using namespace clipmara;

namespace {

// Entries named by a letter, stamped with their position in the alphabet.
class Entries {
public:
    const HistoryEntry& operator[](char name)
    {
        auto found = made.find(name);
        if (found == made.end())
            found = made.emplace(name,
                            HistoryEntry::make(
                                std::string(1, name), "cuewise", std::nullopt, std::nullopt, false, name - 'a'))
                        .first;
        return found->second;
    }
    std::vector<HistoryEntry> list(std::string_view names)
    {
        std::vector<HistoryEntry> entries;
        for (const char name : names)
            entries.push_back((*this)[name]);
        return entries;
    }
    std::vector<Uuid> ids(std::string_view names)
    {
        std::vector<Uuid> result;
        for (const char name : names)
            result.push_back((*this)[name].id());
        return result;
    }

private:
    std::map<char, HistoryEntry> made;
};

std::string namesOf(const std::vector<HistoryEntry>& entries)
{
    std::string names;
    for (const auto& entry : entries)
        names += entry.text();
    return names;
}

TEST(HistoryMerge, BothSidesAdditionsAndRemovalsSurvive)
{
    const struct {
        const char* what;
        std::string_view disk, memory, base, merged;
    } cases[] = {
        {"nothing changed", "abc", "abc", "abc", "abc"},
        {"only the other recorded", "abcd", "abc", "abc", "abcd"},
        {"only we recorded", "abc", "abcd", "abc", "abcd"},
        {"both recorded, placed by time", "abdf", "abce", "ab", "abcdef"},
        {"we deleted one", "abc", "ac", "abc", "ac"},
        {"the other deleted one", "ac", "abc", "abc", "ac"},
        {"the other cleared, we recorded", "", "abcd", "abc", "d"},
        {"we cleared, the other recorded", "abcd", "", "abc", "d"},
        {"nothing known: a union", "ace", "bd", "", "abcde"},
    };
    for (const auto& row : cases) {
        Entries entries;
        const auto merged =
            HistoryMerge::merge(entries.list(row.disk), entries.list(row.memory), entries.ids(row.base));
        EXPECT_EQ(namesOf(merged), row.merged) << row.what;
    }
}

}  // namespace
