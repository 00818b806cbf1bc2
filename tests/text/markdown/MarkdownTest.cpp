#include "text/TextProcessor.h"
#include "text/Fixture.h"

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

class SmartMarkdown : public ::testing::TestWithParam<Case> { };

TEST_P(SmartMarkdown, Converts)
{
    // The copied text has two spaces on purpose. Rows that expect "fallback text" with a single
    // space show that the fallback is tidied before it is returned, not passed through as it came.
    EXPECT_EQ(TextProcessor::smartMarkdown(GetParam().html, "fallback  text"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, SmartMarkdown,
    ::testing::Values(Case{"<html><body><!--StartFragment--><b>Hi</b><!--EndFragment--></body></html>", "**Hi**"},
        Case{"<html><body>Body <i>text</i><!--StartFragment-->  <!--EndFragment--></body></html>", "Body *text*"},
        Case{"<p>One</p><p>Two</p>", "One\n\nTwo"}, Case{"<ul><li>a</li><li>b</li></ul>", "- a\n- b"},
        Case{"x<br/>y<BR >z<br / >w", "x\\\ny\\\nz\\\nw"},
        Case{"<a href=\"page.html\">  the <b>site</b> </a>", "[the **site**](page.html)"},
        Case{"<a href='u'>t</a>", "t"},
        Case{"<a class=\"x\" href=\"first\" data-href=\"second\">t</a>",
            "[t](first)"},  // the first href, as HTML reads it
        Case{"<B>bold</B>", "**bold**"},
        Case{"<B>bold</B> <strong>strong</b>", "**bold strong**"},  // adjacent emphasis merges
        Case{"<b class=\"x\">bold</b>", "**bold**"},  // attributes do not change what a reader sees
        Case{"<em>e</em><I>i</I>", "*ei*"},
        Case{"<li class=\"x\">an item</li>", "- an item"},  // list items whatever their attributes
        Case{"<pre>code</pre>", "```\ncode\n```"}, Case{"<h1>A</h1>", "# A"},
        Case{"<h2>C#</h2><h2>Issue #</h2><h1>Rank ##</h1>", "## C#\n\n## Issue \\#\n\n# Rank \\##"},
        Case{"<cite>Dune</cite>, <var>n</var>", "*Dune*, *n*"},
        Case{"<h2 class=\"t\">Title</h2><p>Text</p>", "## Title\n\nText"},
        Case{"Intro<h3>Part</h3>Rest", "Intro\n\n### Part\n\nRest"}, Case{"<h1>A</h1><h2>B</h2>", "# A\n\n## B"},
        Case{"<h2>标题</h2><p>正文。</p>", "## 标题\n\n正文。"},
        Case{"<p>前言</p><h2>見出し</h2><p>本文</p>", "前言\n\n## 見出し\n\n本文"},
        Case{"<p>第一段。</p><p>第二段</p>", "第一段。\n\n第二段"},  // paragraphs stay apart
        Case{"<p>a * b _c_ [d]</p>", "a * b \\_c\\_ \\[d\\]"},
        Case{"<style>p { color: red }</style>x", "x"},  // a style sheet shows nothing
        Case{"<img src=\"a.png\">", "fallback text"},  // images alone: the copied text
        Case{"<img alt=\"no source\">", "fallback text"}, Case{"  \n ", "fallback text"},
        Case{"<p>&lt;tag&gt; &amp;amp;</p>", "\\<tag> \\&amp;"},  // else a tag and a reference to Markdown
        Case{"\xFF\xFE<b>x</b>", "fallback text"},
        Case{"<b>unclosed <i>tags <a href=\"x\">and <p", "**unclosed *tags [and <p](x)***"}, Case{"a < b > c", "a c"}));

// Without copied text, an image-only fragment keeps its images.
TEST(SmartMarkdown, ImagesAloneWithoutTextKeepTheImages)
{
    // Blank copied text counts as none, so there is nothing to fall back on.
    EXPECT_EQ(TextProcessor::smartMarkdown("<img src=\"a.png\" alt=\"A\">", " \n"), "![A](a.png)");
}

TEST(HtmlToMarkdown, PutsHeadingsOnTheirOwnLines)
{
    EXPECT_EQ(TextProcessor::htmlToMarkdown("<h2 class=\"t\">Title</h2><p>Text</p>"), "## Title\n\nText");
    EXPECT_EQ(TextProcessor::htmlToMarkdown("Intro<h1>A</h1>"), "Intro\n\n# A");
    // The newline between the paragraphs adds nothing to the blank line that already separates
    // them.
    EXPECT_EQ(TextProcessor::htmlToMarkdown("<p>One</p>\n<p>Two</p>"), "One\n\nTwo");
}

struct FixtureCase {
    std::string file;
    std::string expected;
};

class ClipboardFixture : public ::testing::TestWithParam<FixtureCase> { };

TEST_P(ClipboardFixture, GivesSensibleMarkdown)
{
    const std::string html = fixture(GetParam().file);
    // An empty capture would only show up below as a puzzling mismatch, so stop here and name the
    // file.
    ASSERT_FALSE(html.empty()) << GetParam().file;
    EXPECT_EQ(TextProcessor::smartMarkdown(html, "fallback"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Programs, ClipboardFixture,
    ::testing::Values(FixtureCase{"chromium-linux.html",
                          "Clipmara keeps your clipboard **tidy** and *local*. Read the [user "
                          "guide](https://example.org/guide?lang=en&v=2) first.\n\n"
                          "- Plain-text mode\n- Cuewise mode"},
        FixtureCase{"firefox-linux.html",
            "## Features\n\n"
            "Clipmara keeps your clipboard **tidy** and *local*. Read the [user guide](https://example.org/guide) "
            "first.\n\n"
            "- Plain-text mode\n- Cuewise mode"},
        FixtureCase{"libreoffice-writer.html",
            "Clipmara keeps your clipboard **tidy** and *local*.\n\n"
            "- Plain-text mode\n- Cuewise mode"},
        FixtureCase{"chromium-chinese.html", "## 剪贴板助手\n\n复制文本后，**Clipmara** 会自动整理。\n\n第二段。"}));

}  // namespace
