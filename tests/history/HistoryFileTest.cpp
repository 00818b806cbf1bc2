#include "history/HistoryFile.h"

#include <gtest/gtest.h>

#include <limits>

using namespace clipmara;

namespace {

// Upper case on purpose: the id of a decoded record is compared with this text, even where the
// input spelled it in lower case.
constexpr const char* someId = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";

HistoryEntry entry(std::string text, double timestamp, std::optional<std::string> detectedType = std::nullopt,
    std::optional<std::string> action = std::nullopt, bool fulfilled = false, std::string mode = "cuewise")
{
    return HistoryEntry(HistoryRecord{Uuid::random(), std::move(text), timestamp, std::move(mode),
        std::move(detectedType), std::move(action), fulfilled});
}

// Takes the members as raw text and not as a map, which lets a case repeat a member, reorder
// members or give one a wrong type.
std::string element(const std::string& members)
{
    return "{" + members + "}";
}

const std::string complete =
    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","timestamp":1.5,"mode":"cuewise","isIntentFulfilled":false)";

}  // namespace

TEST(HistoryFile, RoundTripKeepsEveryFieldAndTheOrder)
{
    // Covers the extremes of each field: quotes, backslashes and control characters that need
    // escaping, multi-byte text, an empty text, free-form mode and type names, and optionals
    // present alone, together or not at all. The timestamps run from 5e-324, the smallest positive
    // double, up to 1e300, with a negative and a whole one among them.
    const std::vector<HistoryEntry> entries{
        entry("https://example.com/a?b=c&d=\"e\"", 726842137.123456789, "URL", "Open in Browser", true),
        entry("line one\nline two\t\\ / \u0001 end", 0.1, std::nullopt, std::nullopt, false, "plainText"),
        entry("中文 日本語 emoji 👨‍👩‍👧 \u2028", -1e300, "链接"),
        entry("", 1e300, std::nullopt, "Copy HEX", true),
        entry("denormal", 5e-324),
        entry("whole", 700000000.0, "Color", std::nullopt, false, "any mode at all"),
    };
    const auto bytes = HistoryFile::encode(entries);
    ASSERT_TRUE(bytes);
    const auto decoded = HistoryFile::decode(*bytes);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HistoryRecord& expected = entries[i].record();
        const HistoryRecord& actual = (*decoded)[i].record();
        EXPECT_EQ(actual.id, expected.id) << i;
        EXPECT_EQ(actual.text, expected.text) << i;
        // Exact equality without a tolerance: the writer must put out enough digits to get the
        // same double back, as for 726842137.123456789.
        EXPECT_EQ(actual.timestamp, expected.timestamp) << i;
        EXPECT_EQ(actual.mode, expected.mode) << i;
        EXPECT_EQ(actual.detectedType, expected.detectedType) << i;
        EXPECT_EQ(actual.action, expected.action) << i;
        EXPECT_EQ(actual.isIntentFulfilled, expected.isIntentFulfilled) << i;
    }
}

TEST(HistoryFile, WritesCompactJsonWithUpperCaseIdsAndWithoutAbsentMembers)
{
    // Parsed from lower case, so the upper-case ids expected below come from the writer and not
    // from the input.
    const auto id = *Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    const std::vector<HistoryEntry> entries{
        HistoryEntry(HistoryRecord{id, "a\"b/é", 1.5, "cuewise", std::nullopt, std::nullopt, false}),
        HistoryEntry(HistoryRecord{id, "x", 2, "cuewise", "URL", "Open Repo", true}),
    };
    // The comparison is byte for byte, so member order counts too. The slash and the é stay
    // unescaped, the quote is escaped, and the whole number 2 is written as 2.0. The first entry
    // has no detectedType or action, and those members are left out and not written as null.
    EXPECT_EQ(*HistoryFile::encode(entries),
        R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"a\"b/é","timestamp":1.5,"mode":"cuewise","isIntentFulfilled":false},)"
        R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"x","timestamp":2.0,"mode":"cuewise","detectedType":"URL","action":"Open Repo","isIntentFulfilled":true}])");
    EXPECT_EQ(*HistoryFile::encode({}), "[]");
}

TEST(HistoryFile, ReadsWhatOtherWritersMayProduce)
{
    const struct {
        const char* name;
        std::string json;
        std::string text;
        double timestamp;
        std::optional<std::string> detectedType;
    } cases[] = {
        {"lower-case id",
            R"([{"id":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f","text":"t","timestamp":1.5,"mode":"m","isIntentFulfilled":false}])",
            "t", 1.5, std::nullopt},
        {"members in another order",
            R"([{"isIntentFulfilled":false,"mode":"m","detectedType":"URL","timestamp":3,"text":"t","id":")" +
                std::string(someId) + R"("}])",
            "t", 3, "URL"},
        {"null optionals", "[" + element(complete + R"(,"detectedType":null,"action":null)") + "]", "t", 1.5,
            std::nullopt},
        {"escapes",
            R"([{"id":")" + std::string(someId) +
                R"(","text":"\u00e9\/\ud83d\ude00","timestamp":-2.5e2,"mode":"m","isIntentFulfilled":true}])",
            "é/😀", -250, std::nullopt},
        {"unknown members of any shape",
            "[" + element(R"("extra":{"a":[1,{"id":5}],"b":null},)" + complete + R"(,"more":[true,"x"])") + "]", "t",
            1.5, std::nullopt},
        {"white space", "\n[ {\n  " + complete + " }\n]\n", "t", 1.5, std::nullopt},
        {"huge integer timestamp",
            R"([{"id":")" + std::string(someId) +
                R"(","text":"t","timestamp":18446744073709551615,"mode":"m","isIntentFulfilled":false}])",
            "t", 18446744073709551615.0, std::nullopt},
    };
    for (const auto& row : cases) {
        const auto decoded = HistoryFile::decode(row.json);
        ASSERT_TRUE(decoded) << row.name;
        ASSERT_EQ(decoded->size(), 1u) << row.name;
        const auto& record = decoded->front().record();
        EXPECT_EQ(record.id.string(), someId) << row.name;
        EXPECT_EQ(record.text, row.text) << row.name;
        EXPECT_EQ(record.timestamp, row.timestamp) << row.name;
        EXPECT_EQ(record.detectedType, row.detectedType) << row.name;
        EXPECT_FALSE(record.action) << row.name;
    }
    EXPECT_TRUE(HistoryFile::decode("[]")->empty());
}

TEST(HistoryFile, TheLastOccurrenceOfAMemberCounts)
{
    const auto decoded = HistoryFile::decode("[" +
        element(R"("id":5,"isIntentFulfilled":false,"text":true,"timestamp":"x",)" + complete +
            R"(,"text":"u","detectedType":"URL","detectedType":null)") +
        "]");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->front().text(), "u");
    EXPECT_EQ(decoded->front().timestamp(), 1.5);
    EXPECT_FALSE(decoded->front().isIntentFulfilled());
    EXPECT_FALSE(decoded->front().detectedType());
    EXPECT_FALSE(HistoryFile::decode("[" + element(complete + R"(,"text":null)") + "]"));
    EXPECT_FALSE(HistoryFile::decode("[" + element(complete + R"(,"action":"a","action":[])") + "]"));
}

TEST(HistoryFile, ExtraMembersAreGoneAfterWritingAgain)
{
    const auto decoded = HistoryFile::decode("[" + element(complete + R"(,"colour":"red")") + "]");
    ASSERT_TRUE(decoded);
    // Decoding keeps just the known fields in the record, so a member this program does not know
    // is lost at the next save.
    EXPECT_EQ(HistoryFile::encode(*decoded)->find("colour"), std::string::npos);
}

TEST(HistoryFile, OneBadElementMakesTheWholeFileUnreadable)
{
    const std::string valid = element(complete);
    const std::string without =
        R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","timestamp":1.5,"mode":"cuewise")";
    const struct {
        const char* name;
        std::string json;
    } cases[] = {
        {"empty", ""},
        {"not json", "hello"},
        {"truncated", "[" + valid + ",{\"id\":\"E621"},
        {"trailing garbage", "[" + valid + "] x"},
        {"two documents", "[][]"},
        {"comment", "[/* */]"},
        {"object at the top", valid},
        {"string at the top", "\"[]\""},
        {"null at the top", "null"},
        {"number element", "[" + valid + ",1]"},
        {"array element", "[" + valid + ",[]]"},
        {"null element", "[" + valid + ",null]"},
        {"missing isIntentFulfilled", "[" + valid + "," + element(without) + "]"},
        {"missing id", "[" + element(R"("text":"t","timestamp":1,"mode":"m","isIntentFulfilled":false)") + "]"},
        {"missing text",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","timestamp":1,"mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"missing timestamp",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"missing mode",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","timestamp":1,"isIntentFulfilled":false)") +
                "]"},
        {"null text", "[" + element(without + R"(,"isIntentFulfilled":false,"text":null)") + "]"},
        {"null isIntentFulfilled", "[" + element(without + R"(,"isIntentFulfilled":null)") + "]"},
        {"number id", "[" + element(R"("id":5,"text":"t","timestamp":1,"mode":"m","isIntentFulfilled":false)") + "]"},
        {"short id",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5","text":"t","timestamp":1,"mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"id without dashes",
            "[" +
                element(
                    R"("id":"E621E1F8C36C495A93FC0C247A3E6E5F","text":"t","timestamp":1,"mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"id not hexadecimal",
            "[" +
                element(
                    R"("id":"G621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","timestamp":1,"mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"text a number",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":1,"timestamp":1,"mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"timestamp a string",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","timestamp":"1","mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"timestamp an array",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","timestamp":[1],"mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"timestamp beyond double",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","timestamp":1e400,"mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"mode a boolean",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"t","timestamp":1,"mode":true,"isIntentFulfilled":false)") +
                "]"},
        {"isIntentFulfilled a string", "[" + element(without + R"(,"isIntentFulfilled":"false")") + "]"},
        {"isIntentFulfilled a number", "[" + element(without + R"(,"isIntentFulfilled":0)") + "]"},
        {"detectedType a number", "[" + element(complete + R"(,"detectedType":1)") + "]"},
        {"action an object", "[" + element(complete + R"(,"action":{})") + "]"},
        {"invalid UTF-8",
            "[" +
                element(R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"a)"
                        "\xC3\x28"
                        R"(","timestamp":1,"mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"lone high surrogate",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"\ud800","timestamp":1,"mode":"m","isIntentFulfilled":false)") +
                "]"},
        {"lone low surrogate",
            "[" +
                element(
                    R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","text":"a\udc00b","timestamp":1,"mode":"m","isIntentFulfilled":false)") +
                "]"},
    };
    for (const auto& row : cases)
        EXPECT_FALSE(HistoryFile::decode(row.json)) << row.name;
}

TEST(HistoryFile, InvalidUtf8InATextIsWrittenAsReplacementCharacters)
{
    // The byte C3 announces a second byte, but 28 is a plain "(" and cannot be one, so C3 alone is
    // replaced and the "(" stays. FF occurs nowhere in UTF-8 and is replaced too. Writing thus
    // succeeds where reading the same bytes would fail, and the output can be read again.
    const auto bytes = HistoryFile::encode(std::vector{entry("a\xC3\x28z\xFF", 1)});
    ASSERT_TRUE(bytes);
    const auto decoded = HistoryFile::decode(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->front().text(), "a\uFFFD(z\uFFFD");
}

TEST(HistoryFile, ATimestampThatIsNoNumberCannotBeWritten)
{
    // JSON has no notation for infinity or NaN. The entry "fine" could be written, yet the one
    // beside it makes encode return nothing, so no shortened list can be mistaken for the full
    // one.
    for (double timestamp : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(HistoryFile::encode(std::vector{entry("fine", 1), entry("odd", timestamp)}));
}

TEST(HistoryFile, DeepNestingInAnUnknownMemberReadsWithoutRecursion)
{
    // 200000 arrays inside each other. A parser that calls itself per level would run out of stack
    // here, even though the member is unknown and its value is dropped.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const auto decoded = HistoryFile::decode("[" + element(complete + R"(,"deep":)" + deep) + "]");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), 1u);
}
