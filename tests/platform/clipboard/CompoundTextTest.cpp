#include "platform/clipboard/CompoundText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace clipmara;

namespace {

struct Case {
    const char* what;
    // Some literals are split, as in "\xdf" "e", because a hex escape swallows every hex digit
    // after it.
    std::string bytes;
    std::optional<std::string> text;
};

TEST(CompoundText, DecodesTheSetsXlibAndTheOlderToolkitsEmit)
{
    const std::vector<Case> cases{
        {"ASCII and Latin-1 without designation",
            "Gr\xfc\xdf"
            "e caf\xe9",
            "Gr\u00fc\u00dfe caf\u00e9"},
        {"tab and newline pass", "a\tb\nc", "a\tb\nc"},
        {"an empty text", "", ""},
        {"Latin-2 right half", "\x1b-Bk\xb1\xe6", "k\u0105\u0107"},
        {"Cyrillic right half", "\x1b-L\xbf\xe0\xd8\xd2\xd5\xe2", "\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"Greek, then back to Latin-1", "\x1b-F\xe1\x1b-A\xe9", "\u03b1\u00e9"},
        {"Latin-9 euro", "\x1b-b\xa4", "\u20ac"},
        {"JIS X 0208 in the right half, as Xlib writes Japanese", "\x1b$)B\xc6\xfc\xcb\xdc", "\u65e5\u672c"},
        {"JIS X 0208 in the left half", "\x1b$(BF|K\\\x1b(B!", "\u65e5\u672c!"},
        {"GB 2312", "\x1b$)A\xd6\xd0\xce\xc4", "\u4e2d\u6587"},
        {"KS C 5601", "\x1b$)C\xc7\xd1\xb1\xdb", "\ud55c\uae00"},
        {"JIS X 0201 katakana", "\x1b)I\xb1\xb2", "\uff71\uff72"},
        {"JIS X 0201 Roman", "\x1b(J\\~", "\u00a5\u203e"},
        {"a UTF-8 segment", "a\x1b%G\xe2\x82\xac\x1b%@b", "a\u20acb"},
        {"an extended segment named by its X charset",
            std::string("\x1b%/2\x80\x89"
                        "big5-0\x02\xa4\xa4!"),
            "\u4e2d!"},
        {"direction markers carry nothing",
            "a\x9b"
            "2]b\x9b]",
            "ab"},
        {"an unknown 96 set", "\x1b-Z\xe1", std::nullopt},
        {"a byte Latin-3 lacks", "\x1b-C\xa5", std::nullopt},
        {"an escape cut short", "abc\x1b$", std::nullopt},
        {"half a double-byte character", "\x1b$)B\xc6\xfc\xcb", std::nullopt},
        {"a C1 control",
            "a\x85"
            "b",
            std::nullopt},
        {"an extended segment longer than the text",
            std::string("\x1b%/2\x80\xff"
                        "big5-0\x02"),
            std::nullopt},
        {"a 96 set in the left half", "\x1b(A", std::nullopt},
        {"ill-formed UTF-8 in its segment", "\x1b%G\xff\x1b%@", std::nullopt},
    };
    for (const Case& each : cases)
        EXPECT_EQ(CompoundText::toUtf8(each.bytes), each.text) << each.what;
}

}  // namespace
