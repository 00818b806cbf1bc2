#include "base/Uuid.h"

#include <gtest/gtest.h>

#include <set>

using namespace clipmara;

TEST(Uuid, RandomOnesAreVersion4AndDistinct)
{
    std::set<Uuid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Uuid uuid = Uuid::random();
        const std::string text = uuid.string();
        // Index 14 opens the third group (8 + 1 + 4 + 1) and holds the version; index 19 opens the
        // fourth, where the variant bits 10 leave only 8, 9, A or B.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(Uuid, WritesUpperCaseAndReadsEitherCase)
{
    auto upper = Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    auto lower = Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(*upper, *lower);
    EXPECT_EQ(lower->string(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
}

TEST(Uuid, RejectsMalformedText)
{
    for (const char* text : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
             "G621E1F8-C36C-495A-93FC-0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F0",
             "E621E1F8+C36C-495A-93FC-0C247A3E6E5F"})
        EXPECT_FALSE(Uuid::parse(text)) << text;
}
