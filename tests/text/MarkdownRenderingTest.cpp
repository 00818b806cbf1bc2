#include "text/TextProcessor.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace clipmara;

namespace {

// HTML as GitHub-flavoured Markdown renders it, tables included.
std::string rendered(const std::string& markdown)
{
    cmark_gfm_core_extensions_ensure_registered();
    std::unique_ptr<cmark_parser, decltype(&cmark_parser_free)> parser(cmark_parser_new(CMARK_OPT_DEFAULT), cmark_parser_free);
    cmark_syntax_extension* table = cmark_find_syntax_extension("table");
    cmark_parser_attach_syntax_extension(parser.get(), table);
    cmark_parser_feed(parser.get(), markdown.data(), markdown.size());
    std::unique_ptr<cmark_node, decltype(&cmark_node_free)> document(cmark_parser_finish(parser.get()), cmark_node_free);
    char* html = cmark_render_html(document.get(), CMARK_OPT_DEFAULT, cmark_parser_get_syntax_extensions(parser.get()));
    std::string out(html);
    std::free(html);
    return out;
}

// The rendered HTML without its tags, each tag standing for a space when `spaced`, and with runs of
// white space made one space: what a reader sees of the words.
std::string visibleText(const std::string& html, bool spaced)
{
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), spaced ? " " : "");
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    const auto begin = text.find_first_not_of(' ');
    return begin == std::string::npos ? "" : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

struct Fragment {
    std::string html;
    std::string expectedHTML;  // as the renderer writes it, line breaks removed
};

// Line breaks between tags dropped, soft breaks in text shown as the spaces they render as.
std::string withoutLineBreaks(const std::string& text)
{
    std::string joined = std::regex_replace(text, std::regex(">\n"), ">");
    joined = std::regex_replace(joined, std::regex("\n<"), "<");
    return std::regex_replace(joined, std::regex("\n"), " ");
}

class RenderedMarkdown : public ::testing::TestWithParam<Fragment> {};

// The structure survives: the rendered HTML is the expected one, and no two words of different
// cells, blocks or items touch (the visible text is the same whether tags read as spaces or not).
TEST_P(RenderedMarkdown, KeepsStructureAndWordsApart)
{
    const std::string markdown = TextProcessor::smartMarkdown(GetParam().html, "fallback");
    const std::string html = rendered(markdown);
    EXPECT_EQ(withoutLineBreaks(html), GetParam().expectedHTML) << markdown;
    EXPECT_EQ(visibleText(html, false), visibleText(html, true)) << markdown;
}

INSTANTIATE_TEST_SUITE_P(Fragments, RenderedMarkdown, ::testing::Values(
    Fragment{"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>",
        "<table><thead><tr><th>a</th><th>b</th></tr></thead><tbody><tr><td>c</td><td>d</td></tr></tbody></table>"},
    Fragment{"<div>Hello</div><div>world</div>", "<p>Hello world</p>"},
    Fragment{"Hello<div>world</div><div><br></div><div>again</div>", "<p>Hello world again</p>"},
    Fragment{"<b>bold </b>word", "<p><strong>bold</strong> word</p>"},
    Fragment{"<strong>Note: </strong>Back", "<p><strong>Note:</strong> Back</p>"},
    Fragment{"see<a href=\"u\"> the site </a>now", "<p>see <a href=\"u\">the site</a> now</p>"},
    Fragment{"<ul><li>a</li></ul><p>b</p>", "<ul><li>a</li></ul><p>b</p>"},
    Fragment{"<ul><li>a<ul><li>b</li></ul></li></ul>", "<ul><li>a<ul><li>b</li></ul></li></ul>"},
    Fragment{"<ul><li>a<ul><li>b<ol><li>c</li><li>d</li></ol></li></ul>e</li><li>f</li></ul>",
        "<ul><li><p>a</p><ul><li>b<ol><li>c</li><li>d</li></ol></li></ul><p>e</p></li><li><p>f</p></li></ul>"},
    Fragment{"<ul><li style=\"margin: 0\">a</li><li style=\"margin: 0\">b</li></ul>", "<ul><li>a</li><li>b</li></ul>"},
    Fragment{"<ol><li>first</li><li>second</li><li>third</li></ol>", "<ol><li>first</li><li>second</li><li>third</li></ol>"},
    Fragment{"<ul><li><p>a</p><p>more</p></li><li>b<br>c</li></ul>",
        "<ul><li><p>a</p><p>more</p></li><li><p>b c</p></li></ul>"},
    Fragment{"<p>今天</p><p>明天</p>", "<p>今天</p><p>明天</p>"},
    Fragment{"<pre>  a = 1\n  b = 2</pre>", "<pre><code>  a = 1   b = 2</code></pre>"},
    Fragment{"<pre><code>x = `y` + ```z```\n\n\ny  &lt;b&gt;**</code></pre>after",
        "<pre><code>x = `y` + ```z```   y  &lt;b&gt;**</code></pre><p>after</p>"},
    Fragment{"<table><thead><tr><th>Name</th><th>Note</th></tr></thead><tbody>"
             "<tr><td>a | b</td><td>one<br>two\nthree</td></tr><tr><td>c</td></tr></tbody></table>",
        "<table><thead><tr><th>Name</th><th>Note</th></tr></thead><tbody><tr><td>a | b</td><td>one two three</td></tr>"
        "<tr><td>c</td><td></td></tr></tbody></table>"},
    Fragment{"<table><tr><td>x<table><tr><td>in</td><td>ner</td></tr></table></td><td>y</td></tr></table>",
        "<table><thead><tr><th>x in ner</th><th>y</th></tr></thead></table>"},
    Fragment{"<table><tr><td>only</td></tr></table>", "<table><thead><tr><th>only</th></tr></thead></table>"},
    Fragment{"<blockquote>quoted</blockquote>after", "<p>quoted</p><p>after</p>"},
    Fragment{"<section>a</section><article>b</article><header>c</header><footer>d</footer><figure>e</figure>"
             "<dl><dt>f</dt><dd>g</dd></dl>", "<p>a b c d e f g</p>"},
    Fragment{"<h2>Title</h2><table><tr><td>1</td></tr></table><ul><li>x</li></ul><pre>y</pre>z",
        "<h2>Title</h2><table><thead><tr><th>1</th></tr></thead></table><ul><li>x</li></ul><pre><code>y</code></pre><p>z</p>"}));

// The same through the converter without the final plain-text pass.
TEST(HtmlToMarkdown, KeepsTheStructure)
{
    EXPECT_EQ(TextProcessor::htmlToMarkdown("<ul><li>a<ol><li>b</li></ol></li></ul>"), "- a\n    1. b\n\n");
    EXPECT_EQ(TextProcessor::htmlToMarkdown("<table><tr><td>a</td></tr></table>"), "| a |\n| --- |\n\n");
    EXPECT_EQ(TextProcessor::htmlToMarkdown("x<pre>  y</pre>"), "x\n\n```\n  y\n```\n\n");
}

// Bad input: deep nesting, huge tables and unclosed elements give a defined result.
TEST(SmartMarkdown, HandlesPathologicalInput)
{
    std::string lists;
    std::string tables;
    for (int i = 0; i < 10000; ++i) {
        lists += "<ul><li>x";
        tables += "<table><tr><td>y";
    }
    const std::string nested = TextProcessor::smartMarkdown(lists, "f");
    EXPECT_LT(nested.size(), 40u * 10000);  // the indentation stops growing
    EXPECT_TRUE(nested.starts_with("- x\n    - x\n        - x\n"));
    EXPECT_EQ(rendered(TextProcessor::smartMarkdown(tables, "f")).find("<td>"), std::string::npos);
    EXPECT_TRUE(TextProcessor::smartMarkdown(tables, "f").starts_with("| y y y"));

    std::string cells = "<table><tr>";
    for (int i = 0; i < 100000; ++i)
        cells += (i % 10 == 0 ? "<tr><td>" : "<td>") + std::to_string(i);
    const std::string wide = TextProcessor::smartMarkdown(cells, "f");
    EXPECT_EQ(std::count(wide.begin(), wide.end(), '\n'), 10000);  // 10,000 rows and the separator

    EXPECT_EQ(TextProcessor::smartMarkdown("<pre>a\n  b", "f"), "```\na\n  b\n```");
    EXPECT_EQ(TextProcessor::smartMarkdown("<pre>  a = 1\n\n\n  b = 2</pre>", "f"), "```\n  a = 1\n\n\n  b = 2\n```");
    EXPECT_EQ(TextProcessor::smartMarkdown("<pre>x ```y``` z</pre>", "f"), "````\nx ```y``` z\n````");
    EXPECT_EQ(TextProcessor::smartMarkdown("<table><tr><td>a<td>b", "f"), "| a | b |\n| --- | --- |");
    EXPECT_EQ(TextProcessor::smartMarkdown("<ol><li>a<li>b", "f"), "1. a\n2. b");
}

}  // namespace
