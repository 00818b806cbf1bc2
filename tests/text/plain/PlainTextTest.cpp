#include "base/Regex.h"
#include "text/plain/PlainTextSteps.h"
#include "text/TextProcessor.h"

#include <gtest/gtest.h>

#include <string>

using namespace clipmara;

namespace {

struct Case {
    std::string input;
    std::string expected;
};

class PlainText : public ::testing::TestWithParam<Case> { };

TEST_P(PlainText, Purifies)
{
    EXPECT_EQ(TextProcessor::plainText(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, PlainText,
    ::testing::Values(Case{"  Hello   world  \r\n\r\n\r\n\r\nBye ", "Hello world\n\nBye"},
        Case{"a\n \n \nb", "a\n\n\nb"},  // blank lines are limited before lines are stripped
        Case{"a\r\rb\rc", "a\n\nb\nc"}, Case{"a\n\n\n\n\n\n\n\nb\n\n\nc", "a\n\nb\n\nc"},
        Case{"中文 English 混排", "中文 English 混排"}, Case{"中 文 字 符", "中文字符"},
        Case{"第一段。\n\n第二段", "第一段。第二段"}, Case{"日本語\nテキスト", "日本語テキスト"},
        Case{"한국어 텍스트", "한국어텍스트"}, Case{"A\u3000B", "A\u3000B"}, Case{"中\u3000文", "中文"},
        Case{"中\u3000\u3000\u3000a", "中\u3000a"},  // the last ideographic space is itself a CJK character
        Case{"（全角） ，标点", "（全角），标点"}, Case{"a\tb", "a\tb"}, Case{"\ta b\t", "a b"},
        Case{"  line one  \n\tline two\u00A0\n", "line one\nline two"}, Case{"", ""}, Case{" \t\r\n\u2028\u3000 ", ""},
        Case{"bad \xFF\xFE bytes", "bad \uFFFD\uFFFD bytes"}, Case{"cut \xE4\xB8", "cut \uFFFD"}));

// Each hand-written step against the regular expression it stands for.
TEST(PlainTextSteps, JoinCJKGivesWhatTheExpressionGives)
{
    const Regex expression(PlainTextSteps::cjkJoinPattern);
    ASSERT_TRUE(expression.isValid());
    for (const std::string text :
        {"中 文 字", "中文 English", "中\n\n文", "a 中 b", "中\u3000\u3000", "中\u3000 \u3000 a", "\u3000 文",
            "中 \u3000", "中 \u3000\u3000x", "中\t\u2028\u00A0\u3000文", "中\v文", "中\u0085文", "中 \u200B文", "ｘ ｙ",
            "\u30FC \u3041", "\u1100 \u11FF", "\u4DC0 \u4E00", "中", " ", "中 ", "中文 中文 中 文 字 符 a"}) {
        std::string joined = text;
        const bool changed = PlainTextSteps::joinCJK(joined);
        EXPECT_EQ(joined, expression.replaceAll(text, "$1$2")) << text;
        EXPECT_EQ(changed, joined != text);
    }
}

TEST(PlainTextSteps, BlankLineLimitGivesWhatTheLoopGives)
{
    // Lengths from 0 to 39 cover the different remainders the loop can meet. A run of 7 shrinks to
    // 5, 4, 3 and then 2, and the limit must reach 2 directly.
    for (std::size_t run = 0; run < 40; ++run) {
        // Appended, not "a" + string: GCC 12 at -O3 reports a false -Wrestrict on that form.
        const std::string text = std::string("a").append(run, '\n').append("b\n\n\nc\n\n\n\n").append(run, '\n');
        std::string looped = text;
        while (looped.find("\n\n\n") != std::string::npos)
            looped = Regex("\n\n\n").replaceAll(looped, "\n\n");
        std::string limited = text;
        PlainTextSteps::limitBlankLines(limited);
        EXPECT_EQ(limited, looped) << run;
    }
}

TEST(PlainTextSteps, SpaceRunsGiveWhatTheExpressionGives)
{
    // Plain spaces alone are collapsed: "a \t  b" keeps its tab and becomes "a \t b", and a pair
    // of ideographic spaces stays.
    const Regex spaces(" {2,}");
    for (const std::string text : {"a  b", "   ", "a \t  b", " a ", "a\u3000\u3000b", "x     y  z", "  a  b  "}) {
        std::string collapsed = text;
        PlainTextSteps::collapseSpaces(collapsed);
        EXPECT_EQ(collapsed, spaces.replaceAll(text, " ")) << text;
    }
}

TEST(PlainTextBadInput, LongRunsStayLinearAndDefined)
{
    // A million characters of breaks. Three in a row survive at the start because the lone space
    // splits the run when blank lines are limited, and is stripped later.
    std::string blankLines = "start";
    for (int i = 0; i < 200000; ++i)
        blankLines += "\n \n\n\n";
    blankLines += "end";
    const std::string purified = TextProcessor::plainText(blankLines);
    EXPECT_TRUE(purified.starts_with("start\n\n\n"));
    EXPECT_TRUE(purified.ends_with("\n\nend"));

    std::string spacedIdeographs;
    for (int i = 0; i < 200000; ++i)
        spacedIdeographs += "字 ";
    std::string joined;
    for (int i = 0; i < 200000; ++i)
        joined += "字";
    // The space after the last ideograph has no right-hand neighbour to join and goes with the
    // trimming of the ends.
    EXPECT_EQ(TextProcessor::plainText(spacedIdeographs), joined);
}

}  // namespace
