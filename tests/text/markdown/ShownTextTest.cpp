#include "text/TextProcessor.h"
#include "text/Fixture.h"
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace clipmara;
using clipmara::test::fixture;

namespace {

struct Case {
    std::string html;
    std::string expected;
};

class ShownText : public ::testing::TestWithParam<Case> { };

TEST_P(ShownText, IsWhatTheHtmlShows)
{
    EXPECT_EQ(TextProcessor::htmlToPlainText(GetParam().html), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Fragments, ShownText,
    ::testing::Values(Case{"<p>One</p><p>Two &amp; three &lt;b&gt;</p>", "One\nTwo & three <b>"},
        Case{"<div>a<br>b</div><div><br></div><div>c</div>", "a\nb\n\nc"},
        Case{"<p>  a \n\t b  <b>bold</b>  </p>\n  <ul>\n<li>one</li>\n<li>two</li></ul>", "a b bold\none\ntwo"},
        Case{"<style>.x{}</style><script>x(\"<p>\")</script><noscript>js</noscript><template>t</template><p>shown</p>",
            "shown"},
        Case{"<head><title>T</title></head>x", "x"},
        Case{"<p>a</p><pre>  x = 1\n\n  y<br>z</pre><p>b</p>", "a\n  x = 1\n\n  y\nz\nb"},
        Case{"<table><tr><th></th><th>city</th></tr><tr><td>0</td><td>Oslo</td></tr></table>after",
            "\tcity\n0\tOslo\nafter"},
        Case{"<html><body>Body<!--StartFragment--><b>Hi</b> there<!--EndFragment--></body></html>", "Hi there"},
        Case{"<img src=\"a.png\" alt=\"A\">", ""}, Case{"a < b <> c <style>unclosed", "a c unclosed"}, Case{"", ""}));

TEST(ShownText, IsAlwaysUtf8)
{
    const std::string text = TextProcessor::htmlToPlainText("<p>\xFF\xFE"
                                                            "caf\xC3</p>");
    EXPECT_TRUE(Utf8::isValid(text));
    EXPECT_NE(text.find("caf"), std::string::npos);
}

// Copies from real programs: the lines their pages showed.
TEST(ShownText, OfCopiedPages)
{
    EXPECT_EQ(TextProcessor::htmlToPlainText(fixture("webmail-reply.html")),
        "Hi Anna,\n\nthe numbers are in the sheet, see the note[1].\n\nTom\n\n"
        "On Mon, 3 Mar 2025 at 10:12, Anna Berg <anna@example.org> wrote:\nFrom: Build Bot <bot@ci.example.org>\n"
        "Could you check <div class=\"x\"> in the template?");
    EXPECT_EQ(TextProcessor::htmlToPlainText(fixture("chat-code-lines.html")),
        "The build log says:\n[10:12:01] compiling text_tests\n[10:12:09] linking text_tests\n\n[10:12:10] 183 tests "
        "passed\n"
        "and the other one:\n$ make check\n  ok 1 - parse\n\n  ok 2 - render & compare");
    EXPECT_EQ(TextProcessor::htmlToPlainText(fixture("notebook-dataframe.html")),
        "\tcity\ttemp\n0\tOslo\t4.5\n1\tLima\t19.0\n2 rows × 2 columns");
}

}  // namespace
