#include "text/TextProcessor.h"
#include "text/Fixture.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace clipmara;
using clipmara::test::fixture;

namespace {

// HTML as GitHub-flavoured Markdown renders it, tables and strikethrough included, and the inline
// HTML it lets through (hosts keep <sub> and <sup>; nothing else is written as HTML).
std::string rendered(const std::string& markdown, int options = CMARK_OPT_DEFAULT)
{
    cmark_gfm_core_extensions_ensure_registered();
    std::unique_ptr<cmark_parser, decltype(&cmark_parser_free)> parser(
        cmark_parser_new(CMARK_OPT_DEFAULT), cmark_parser_free);
    for (const char* extension : {"table", "strikethrough", "tasklist"})
        cmark_parser_attach_syntax_extension(parser.get(), cmark_find_syntax_extension(extension));
    cmark_parser_feed(parser.get(), markdown.data(), markdown.size());
    std::unique_ptr<cmark_node, decltype(&cmark_node_free)> document(
        cmark_parser_finish(parser.get()), cmark_node_free);
    char* html =
        cmark_render_html(document.get(), options | CMARK_OPT_UNSAFE, cmark_parser_get_syntax_extensions(parser.get()));
    std::string out(html);
    std::free(html);
    return out;
}

// The rendered HTML without its tags, each tag standing for a space when `spaced`, and with runs of
// white space made one space: what a reader sees of the words.
std::string visibleText(const std::string& html, bool spaced)
{
    // The renderer writes angle brackets in text as character references, so the pattern meets
    // tags only. For two cells that touch, "a" and "b", the spaced reading gives "a b" and the
    // other "ab": that difference is what KeepsStructureAndWordsApart looks for.
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), spaced ? " " : "");
    // Line breaks count as white space here. The ones the renderer puts between blocks and cells
    // become spaces in both readings, so only words that really touch differ.
    text = std::regex_replace(text, std::regex("\\s+"), " ");
    const auto begin = text.find_first_not_of(' ');
    // Without the check for npos, substr would throw on HTML that shows no text, such as a lone
    // thematic break. Otherwise the length runs from the first to the last character that is no
    // space: for " a b " begin is 1, the last is 3 and the length 3.
    return begin == std::string::npos ? "" : text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

// One case of the two fixtures below. The expected string has to follow the renderer's spelling,
// not that of the input: a quotation mark in text is "&quot;", an "img" ends in " />", a ticked
// box has checked="" and disabled="", and a table with a single row has a "thead" but no "tbody".
struct Fragment {
    std::string html;
    std::string expectedHTML;  // as the renderer writes it, line breaks removed
};

// Line breaks between tags dropped, soft breaks in text shown as the spaces they render as.
std::string withoutLineBreaks(const std::string& text)
{
    // The order matters: breaks beside tags go first, and only those left inside text become
    // spaces. For code with the lines "  a = 1" and "  b = 2", the break before the closing tag
    // disappears and the one between the lines becomes a space, which gives "  a = 1   b = 2" with
    // three spaces in the middle. A soft break directly beside an inline tag is dropped like one
    // between blocks, so an expected string has no space there.
    std::string joined = std::regex_replace(text, std::regex(">\n"), ">");
    joined = std::regex_replace(joined, std::regex("\n<"), "<");
    return std::regex_replace(joined, std::regex("\n"), " ");
}

class RenderedMarkdown : public ::testing::TestWithParam<Fragment> { };
class RenderedInline : public ::testing::TestWithParam<Fragment> { };

// Compares the HTML only. The check for touching words does not fit these cases, because inline
// tags may stand right beside other characters: "Ctrl" and "C" as code with a plus sign between
// them read "Ctrl+C" without tags but "Ctrl + C" with spaces for them.
TEST_P(RenderedInline, ShowsWhatTheHtmlShows)
{
    // No expected string contains the word "fallback", so a result that is the second argument in
    // place of the converted HTML fails the comparison.
    const std::string markdown = TextProcessor::smartMarkdown(GetParam().html, "fallback");
    // The Markdown is printed on failure because it is the step between the two HTML strings: it
    // shows whether the converter wrote something odd or the renderer read it in another way than
    // expected.
    EXPECT_EQ(withoutLineBreaks(rendered(markdown)), GetParam().expectedHTML) << markdown;
}

// The structure survives: the rendered HTML is the expected one, and no two words of different
// cells, blocks or items touch (the visible text is the same whether tags read as spaces or not).
TEST_P(RenderedMarkdown, KeepsStructureAndWordsApart)
{
    const std::string markdown = TextProcessor::smartMarkdown(GetParam().html, "fallback");
    const std::string html = rendered(markdown);
    EXPECT_EQ(withoutLineBreaks(html), GetParam().expectedHTML) << markdown;
    // Takes the HTML with its line breaks. After withoutLineBreaks, neighbouring cells would touch
    // in the reading without tags, "ab" against "a b", and each table with two columns would fail.
    // A case with bold text running straight into a word, as in "boldword", fails here even if its
    // expected HTML says the same, so such cases belong to RenderedInline.
    EXPECT_EQ(visibleText(html, false), visibleText(html, true)) << markdown;
}

INSTANTIATE_TEST_SUITE_P(Fragments, RenderedMarkdown,
    ::testing::Values(
        Fragment{"<table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>",
            "<table><thead><tr><th>a</th><th>b</th></tr></thead><tbody><tr><td>c</td><td>d</td></tr></tbody></table>"},
        Fragment{"<div>Hello</div><div>world</div>", "<p>Hello world</p>"},
        Fragment{"Hello<div>world</div><div><br></div><div>again</div>", "<p>Hello world</p><p>again</p>"},
        Fragment{"<b>bold </b>word", "<p><strong>bold</strong> word</p>"},
        Fragment{"<strong>Note: </strong>Back", "<p><strong>Note:</strong> Back</p>"},
        Fragment{"see<a href=\"u\"> the site </a>now", "<p>see <a href=\"u\">the site</a> now</p>"},
        Fragment{"<ul><li>a</li></ul><p>b</p>", "<ul><li>a</li></ul><p>b</p>"},
        Fragment{"<ul><li>a<ul><li>b</li></ul></li></ul>", "<ul><li>a<ul><li>b</li></ul></li></ul>"},
        Fragment{"<ul><li>a<ul><li>b<ol><li>c</li><li>d</li></ol></li></ul>e</li><li>f</li></ul>",
            "<ul><li><p>a</p><ul><li>b<ol><li>c</li><li>d</li></ol></li></ul><p>e</p></li><li><p>f</p></li></ul>"},
        Fragment{
            "<ul><li style=\"margin: 0\">a</li><li style=\"margin: 0\">b</li></ul>", "<ul><li>a</li><li>b</li></ul>"},
        Fragment{"<ol start=\"4\"><li>four</li><li>five</li></ol><ol start=\"x\"><li>one</li></ol>",
            "<ol start=\"4\"><li>four</li><li>five</li></ol><ol><li>one</li></ol>"},
        Fragment{"<ul><li>a</li></ul>\n<ul><li>b</li></ul><ul><li>c</li></ul><ol><li>d</li></ol>",
            "<ul><li>a</li></ul><ul><li>b</li></ul><ul><li>c</li></ul><ol><li>d</li></ol>"},
        Fragment{"<ul><li><input type=\"checkbox\" checked disabled> done</li><li><input type=\"checkbox\">open <input "
                 "type=\"checkbox\"></li></ul>",
            "<ul><li><input type=\"checkbox\" checked=\"\" disabled=\"\" /> done</li><li><input type=\"checkbox\" "
            "disabled=\"\" /> open</li></ul>"},
        Fragment{"<ol><li>first</li><li>second</li><li>third</li></ol>",
            "<ol><li>first</li><li>second</li><li>third</li></ol>"},
        Fragment{"<ul><li><p>a</p><p>more</p></li><li>b<br>c</li></ul>",
            "<ul><li><p>a</p><p>more</p></li><li><p>b<br />c</p></li></ul>"},
        Fragment{"<p>今天</p><p>明天</p>", "<p>今天</p><p>明天</p>"},
        Fragment{"<pre>  a = 1\n  b = 2</pre>", "<pre><code>  a = 1   b = 2</code></pre>"},
        Fragment{"<pre><code>x = `y` + ```z```\n\n\ny  &lt;b&gt;**</code></pre>after",
            "<pre><code>x = `y` + ```z```   y  &lt;b&gt;**</code></pre><p>after</p>"},
        Fragment{"<table><thead><tr><th>Name</th><th>Note</th></tr></thead><tbody>"
                 "<tr><td>a | b</td><td>one<br>two\nthree</td></tr><tr><td>c</td></tr></tbody></table>",
            "<table><thead><tr><th>Name</th><th>Note</th></tr></thead><tbody><tr><td>a | b</td><td>one two "
            "three</td></tr>"
            "<tr><td>c</td><td></td></tr></tbody></table>"},
        Fragment{"<table><tr><td>x<table><tr><td>in</td><td>ner</td></tr></table></td><td>y</td></tr></table>",
            "<table><thead><tr><th>x in ner</th><th>y</th></tr></thead></table>"},
        Fragment{"<col width=64><tr><td>Item</td><td>Price</td></tr><tr><td>Pens</td><td>3.50</td></tr>",
            "<table><thead><tr><th>Item</th><th>Price</th></tr></thead><tbody><tr><td>Pens</td><td>3.50</td></tr></"
            "tbody></table>"},
        Fragment{"<table><tr><td>only</td></tr></table>", "<table><thead><tr><th>only</th></tr></thead></table>"},
        Fragment{"<blockquote>quoted</blockquote>after", "<blockquote><p>quoted</p></blockquote><p>after</p>"},
        Fragment{"<section>a</section><article>b</article><header>c</header><footer>d</footer><figure>e</figure>"
                 "<dl><dt>f</dt><dd>g</dd></dl>",
            "<p>a b c d e f g</p>"},
        Fragment{"<h2>Title</h2><table><tr><td>1</td></tr></table><ul><li>x</li></ul><pre>y</pre>z",
            "<h2>Title</h2><table><thead><tr><th>1</th></tr></thead></table><ul><li>x</li></ul><pre><code>y</code></"
            "pre><p>z</p>"}));

// A code block inside a list item stays in the item, first or after text, at any depth, its
// indentation kept.
INSTANTIATE_TEST_SUITE_P(CodeInItems, RenderedMarkdown,
    ::testing::Values(Fragment{"<ul><li><pre>x = 1\ny = 2</pre></li><li>b</li></ul>",
                          "<ul><li><pre><code>x = 1 y = 2</code></pre></li><li>b</li></ul>"},
        Fragment{"<ol><li><pre><code>make</code></pre></li><li><pre>  indented\nnot</pre></li></ol>",
            "<ol><li><pre><code>make</code></pre></li><li><pre><code>  indented not</code></pre></li></ol>"},
        Fragment{"<ul><li>Run:<pre>make</pre></li><li>b</li></ul>",
            "<ul><li><p>Run:</p><pre><code>make</code></pre></li><li><p>b</p></li></ul>"},
        Fragment{"<ul><li><pre>x</pre>after<pre>y</pre></li></ul><p>out</p>",
            "<ul><li><pre><code>x</code></pre><p>after</p><pre><code>y</code></pre></li></ul><p>out</p>"},
        Fragment{"<ul><li>a<ul><li><pre>x</pre></li><li>b<pre>y</pre></li></ul></li><li>c</li></ul>",
            "<ul><li>a<ul><li><pre><code>x</code></pre></li><li><p>b</p><pre><code>y</code></pre></li></ul></li><li>c</"
            "li></ul>"},
        Fragment{"<ol><li><ul><li><pre>deep</pre></li></ul></li></ol>",
            "<ol><li><ul><li><pre><code>deep</code></pre></li></ul></li></ol>"},
        Fragment{"<ol start=\"9\"><li>nine</li><li><pre>ten</pre></li></ol>",
            "<ol start=\"9\"><li>nine</li><li><pre><code>ten</code></pre></li></ol>"},
        Fragment{
            "<ul><li><p>a</p></li><li><pre></pre></li></ul>", "<ul><li>a</li><li><pre><code></code></pre></li></ul>"},
        Fragment{"<ul><li><ul></ul><pre>x</pre></li><li><blockquote><pre>y</pre></blockquote></li></ul>",
            "<ul><li><pre><code>x</code></pre></li><li><blockquote><pre><code>y</code></pre></blockquote></li></ul>"},
        Fragment{"<blockquote><ul><li><pre>q</pre></li></ul></blockquote>",
            "<blockquote><ul><li><pre><code>q</code></pre></li></ul></blockquote>"}));

// A quote first in a list item starts on the item's line and keeps its ">" on every line of the
// item, in any list and at any depth, with several paragraphs, nested quotes or code inside.
INSTANTIATE_TEST_SUITE_P(QuotesFirstInItems, RenderedMarkdown,
    ::testing::Values(Fragment{"<ul><li><blockquote>quoted first</blockquote></li><li>two</li></ul>",
                          "<ul><li><blockquote><p>quoted first</p></blockquote></li><li>two</li></ul>"},
        Fragment{"<ol><li><blockquote>one</blockquote></li><li><blockquote>two</blockquote>after</li></ol>",
            "<ol><li><blockquote><p>one</p></blockquote></li><li><blockquote><p>two</p></blockquote><p>after</p></li></"
            "ol>"},
        Fragment{"<ul><li>a<ul><li><blockquote>b</blockquote></li><li>c</li></ul></li></ul>",
            "<ul><li>a<ul><li><blockquote><p>b</p></blockquote></li><li>c</li></ul></li></ul>"},
        Fragment{"<ul><li><blockquote><p>p1</p><p>p2</p></blockquote></li><li>x</li></ul>",
            "<ul><li><blockquote><p>p1</p><p>p2</p></blockquote></li><li>x</li></ul>"},
        Fragment{"<ol><li><blockquote><pre>x\n  y</pre><p>more</p></blockquote></li></ol>",
            "<ol><li><blockquote><pre><code>x   y</code></pre><p>more</p></blockquote></li></ol>"},
        Fragment{"<ul><li><blockquote><blockquote>deep</blockquote>out</blockquote></li></ul>",
            "<ul><li><blockquote><blockquote><p>deep</p></blockquote><p>out</p></blockquote></li></ul>"},
        Fragment{"<blockquote><ul><li><blockquote>in<p>two</p></blockquote></li></ul></blockquote>",
            "<blockquote><ul><li><blockquote><p>in</p><p>two</p></blockquote></li></ul></blockquote>"},
        Fragment{"<ul><li><blockquote><ul><li><blockquote>a<p>b</p></blockquote></li></ul></blockquote></li></ul>",
            "<ul><li><blockquote><ul><li><blockquote><p>a</p><p>b</p></blockquote></li></ul></blockquote></li></ul>"},
        Fragment{"<ul><li><blockquote></blockquote>after</li><li>b</li></ul>",
            "<ul><li><blockquote></blockquote><p>after</p></li><li><p>b</p></li></ul>"}));

// The lines of an item whose marker is wider than the indentation ("100. ") are indented to its
// content, so that paragraphs, nested lists, line breaks and code stay in the item.
INSTANTIATE_TEST_SUITE_P(WideItemMarkers, RenderedMarkdown,
    ::testing::Values(Fragment{"<ol start=\"100\"><li>first line<p>second para</p></li></ol>",
                          "<ol start=\"100\"><li><p>first line</p><p>second para</p></li></ol>"},
        Fragment{"<ol start=\"998\"><li>a<ul><li>b</li></ul></li><li>c<ol><li>d<p>e</p></li></ol></li><li>f</li></ol>",
            "<ol "
            "start=\"998\"><li>a<ul><li>b</li></ul></li><li>c<ol><li><p>d</p><p>e</p></li></ol></li><li>f</li></ol>"},
        Fragment{"<ol start=\"100\"><li><pre>x\n  y</pre></li><li>b<pre>z</pre></li></ol>",
            "<ol start=\"100\"><li><pre><code>x   y</code></pre></li><li><p>b</p><pre><code>z</code></pre></li></ol>"},
        Fragment{"<ol start=\"1000000\"><li>a<br>b</li><li><blockquote>q<p>r</p></blockquote></li></ol>",
            "<ol start=\"1000000\"><li>a<br />b</li><li><blockquote><p>q</p><p>r</p></blockquote></li></ol>"},
        Fragment{"<ol start=\"12345\"><li>a<ul><li>b<p>c</p><ul><li>d</li></ul></li></ul><p>e</p></li></ol>",
            "<ol start=\"12345\"><li><p>a</p><ul><li><p>b</p><p>c</p><ul><li>d</li></ul></li></ul><p>e</p></li></ol>"},
        Fragment{"<ol start=\"100000\"><li><ol start=\"100000\"><li><ol "
                 "start=\"100000\"><li>a<p>b</p></li></ol></li></ol></li></ol>",
            "<ol start=\"100000\"><li><ol start=\"100000\"><li><ol "
            "start=\"100000\"><li><p>a</p><p>b</p></li></ol></li></ol></li></ol>"},
        Fragment{"<ol "
                 "start=\"999999999\"><li><blockquote>x<ul><li><blockquote>y<p>z</p></blockquote></li></ul></"
                 "blockquote></li></ol>",
            "<ol "
            "start=\"999999999\"><li><blockquote><p>x</p><ul><li><blockquote><p>y</p><p>z</p></blockquote></li></ul></"
            "blockquote></li></ol>"}));

// A heading keeps "#" signs at its end and its start: CommonMark would read a trailing run after a
// space as the closing sequence.
INSTANTIATE_TEST_SUITE_P(HeadingHashes, RenderedInline,
    ::testing::Values(Fragment{"<h2>Issue #</h2><h3>Learn C #</h3><h1>Rank ##</h1>",
                          "<h2>Issue #</h2><h3>Learn C #</h3><h1>Rank ##</h1>"},
        Fragment{"<h2>C#</h2><h2># of users</h2><h2>#</h2><h4>###</h4>",
            "<h2>C#</h2><h2># of users</h2><h2>#</h2><h4>###</h4>"},
        Fragment{"<h2><b>Issue #</b> </h2><h2>Issue&nbsp;# </h2><h2>a #b #</h2>",
            "<h2>Issue #</h2><h2>Issue #</h2><h2>a #b #</h2>"},
        Fragment{
            "<h2>Issue <i>#</i></h2><h2>x <code>#</code></h2>", "<h2>Issue <em>#</em></h2><h2>x <code>#</code></h2>"},
        Fragment{
            "<blockquote><h3>Learn C #</h3>x #</blockquote>", "<blockquote><h3>Learn C #</h3><p>x #</p></blockquote>"},
        Fragment{"<h2>Tag #<pre>code</pre></h2>", "<h2>Tag #</h2><pre><code>code</code></pre>"}));

// Elements that browsers show in italic read as emphasis, with the white space rules of "em".
INSTANTIATE_TEST_SUITE_P(ItalicElements, RenderedInline,
    ::testing::Values(Fragment{"<cite>Dune</cite> by <var>x</var> and <dfn>term</dfn>",
                          "<p><em>Dune</em> by <em>x</em> and <em>term</em></p>"},
        Fragment{
            "See<cite> Dune </cite>now, <CITE>up</CITE><var></var>.", "<p>See <em>Dune</em> now, <em>up</em>.</p>"},
        Fragment{"<i>a </i><cite>b</cite> <b><dfn>c</dfn></b> <var><i>d</i></var>",
            "<p><em>a b <strong>c</strong> d</em></p>"},
        Fragment{"<cite style=\"font-style: normal\">plain</cite> <dfn><a href=\"u\">t</a></dfn>",
            "<p>plain <em><a href=\"u\">t</a></em></p>"},
        Fragment{"<ul><li><cite>one</cite><p><var>n</var></p></li></ul>",
            "<ul><li><p><em>one</em></p><p><em>n</em></p></li></ul>"}));

INSTANTIATE_TEST_SUITE_P(CodeSpans, RenderedInline,
    ::testing::Values(Fragment{"Run <code>make test</code> now", "<p>Run <code>make test</code> now</p>"},
        Fragment{"<kbd>Ctrl</kbd>+<kbd>C</kbd>, <samp>done</samp>, <tt>tt</tt>",
            "<p><code>Ctrl</code>+<code>C</code>, <code>done</code>, <code>tt</code></p>"},
        Fragment{"<code>a `b` c</code> <code>`x``</code> <code>*not* [a](b) &lt;i&gt;</code>",
            "<p><code>a `b` c</code> <code>`x``</code> <code>*not* [a](b) &lt;i&gt;</code></p>"},
        Fragment{"<b>Use <code>ls\n  -l</code></b> or<code> </code>not",
            "<p><strong>Use <code>ls -l</code></strong> or not</p>"},
        Fragment{"<a href=\"u\"><code>f()</code></a>", "<p><a href=\"u\"><code>f()</code></a></p>"},
        Fragment{"<table><tr><th>op</th></tr><tr><td><code>a || b</code> or a | b</td></tr></table>",
            "<table><thead><tr><th>op</th></tr></thead><tbody><tr><td><code>a || b</code> or a | "
            "b</td></tr></tbody></table>"},
        Fragment{"<p>x <code>unclosed</p><p>y</p>", "<p>x <code>unclosed</code></p><p>y</p>"}));

INSTANTIATE_TEST_SUITE_P(Quotes, RenderedInline,
    ::testing::Values(
        Fragment{"<blockquote><p>a</p><p>b</p><blockquote><p>c</p></blockquote><p>d</p></blockquote><p>e</p>",
            "<blockquote><p>a</p><p>b</p><blockquote><p>c</p></blockquote><p>d</p></blockquote><p>e</p>"},
        Fragment{"<blockquote><ul><li>x</li><li>y</li></ul><pre>code\nmore</pre></blockquote>",
            "<blockquote><ul><li>x</li><li>y</li></ul><pre><code>code more</code></pre></blockquote>"},
        Fragment{"<blockquote>one<br>two<br><br>three</blockquote>",
            "<blockquote><p>one<br />two</p><p>three</p></blockquote>"},
        Fragment{"<ul><li>item<blockquote>quoted</blockquote>after</li></ul>",
            "<ul><li><p>item</p><blockquote><p>quoted</p></blockquote><p>after</p></li></ul>"},
        Fragment{"<blockquote><table><tr><td>a</td></tr></table></blockquote>",
            "<blockquote><table><thead><tr><th>a</th></tr></thead></table></blockquote>"},
        Fragment{"</blockquote>x<blockquote>y", "<p>x</p><blockquote><p>y</p></blockquote>"}));

INSTANTIATE_TEST_SUITE_P(Strikethrough, RenderedInline,
    ::testing::Values(Fragment{"<del>$49</del> $39, <s>old </s>new, <strike> gone</strike>.",
                          "<p><del>$49</del> $39, <del>old</del> new, <del>gone</del>.</p>"},
        Fragment{"<span style=\"text-decoration: line-through\">was</span> is", "<p><del>was</del> is</p>"},
        Fragment{"<del><p>a</p><p>b</p></del>", "<p><del>a</del></p><p><del>b</del></p>"}));

INSTANTIATE_TEST_SUITE_P(Images, RenderedInline,
    ::testing::Values(Fragment{"<p>Below.</p><img src=\"d.png\" alt=\"Diagram\" title=\"The &quot;flow&quot;\">",
                          "<p>Below.</p><p><img src=\"d.png\" alt=\"Diagram\" title=\"The &quot;flow&quot;\" /></p>"},
        Fragment{"See <a href=\"https://x.org/\"><img src=\"logo.png\" alt=\"[logo]\"></a>!",
            "<p>See <a href=\"https://x.org/\"><img src=\"logo.png\" alt=\"[logo]\" /></a>!</p>"},
        Fragment{"Shot: <img src=\"my image (1).png\" alt=\"a\"><img alt=\"no source\"><img src=\"\">",
            "<p>Shot: <img src=\"my%20image%20(1).png\" alt=\"a\" /></p>"},
        Fragment{"Wow!<a href=\"u\">link</a>", "<p>Wow!<a href=\"u\">link</a></p>"}));

INSTANTIATE_TEST_SUITE_P(CssEmphasis, RenderedInline,
    ::testing::Values(
        Fragment{"<b style=\"font-weight:normal;\" id=\"docs-internal-guid-1\"><p><span "
                 "style=\"font-weight:700\">Bold</span>"
                 "<span style=\"font-weight:400\"> and </span><span style=\"font-style:italic\">italic</span></p>"
                 "<p><span style=\"font-weight:400\">plain</span></p></b>",
            "<p><strong>Bold</strong> and <em>italic</em></p><p>plain</p>"},
        Fragment{"<span style=\"font-weight: 600\">six</span> <span style=\"font-weight:500\">five</span> "
                 "<span style=\"FONT-WEIGHT: bold\">b</span> <strong style=\"font-weight: 400\">n</strong> "
                 "<i style=\"font-style: normal\">up</i> <em style=\"font-style: oblique\">o</em>",
            "<p><strong>six</strong> five <strong>b</strong> n up <em>o</em></p>"},
        Fragment{"<strong style=\"font-weight: var(--base-text-weight-semibold, 600)\">gh</strong> "
                 "<span class=\"x\" style=\"color: red; font-weight: bolder !important\">w</span>",
            "<p><strong>gh w</strong></p>"},
        Fragment{"<span style=\"font-weight:700\">a<span style=\"font-weight:400\">b</span>c</span>",
            "<p><strong>a</strong>b<strong>c</strong></p>"},
        Fragment{"<table><tr><td style=\"font-weight:bold\">Head</td><td>x</td></tr>"
                 "<tr><td style=\"font-weight:bold\">Sum<td>y</td></tr></table>",
            "<table><thead><tr><th>Head</th><th>x</th></tr></thead><tbody><tr><td><strong>Sum</strong></td><td>y</td></"
            "tr></tbody></table>"},
        Fragment{"<h2><span style=\"font-weight:700\">Title</span></h2>", "<h2>Title</h2>"}));

// Emphasis markers are placed where CommonMark lets them open and close.
INSTANTIATE_TEST_SUITE_P(Flanking, RenderedInline,
    ::testing::Values(Fragment{"<b>Note:</b>Back", "<p><strong>Note</strong>:Back</p>"},
        Fragment{"<b>注意：</b>明天 and 中文<b>“引号”</b>中文",
            "<p><strong>注意</strong>：明天 and 中文“<strong>引号</strong>”中文</p>"},
        Fragment{"<b>a</b><i><b>b</b></i> <b> </b>c<i></i>", "<p><strong>a<em>b</em></strong> c</p>"},
        Fragment{"<b>*</b> x <i>_</i>", "<p><strong>*</strong> x <em>_</em></p>"}));

// Text shaped like an autolink, HTML or a character reference stays text: a mail header's
// address, tags and references written about; a link whose text holds brackets (a footnote
// reference) stays that link, wherever it stands.
INSTANTIATE_TEST_SUITE_P(MarkupShapedText, RenderedInline,
    ::testing::Values(Fragment{"<p>From: Anna Berg &lt;anna@example.org&gt;</p><p>&lt;https://example.org/&gt;</p>",
                          "<p>From: Anna Berg &lt;anna@example.org&gt;</p><p>&lt;https://example.org/&gt;</p>"},
        Fragment{"<p>Use &lt;br&gt; or &lt;/div&gt; and &lt;!-- x --&gt;, &amp;copy; &amp;#169; &amp;#x41;</p>",
            "<p>Use &lt;br&gt; or &lt;/div&gt; and &lt;!-- x --&gt;, &amp;copy; &amp;#169; &amp;#x41;</p>"},
        Fragment{"<p>&lt;div class=\"note\"&gt;</p><p>&lt;?php echo 1;</p><p>&lt;!-- draft</p><p>x</p>",
            "<p>&lt;div class=&quot;note&quot;&gt;</p><p>&lt;?php echo 1;</p><p>&lt;!-- draft</p><p>x</p>"},
        Fragment{"<p>AT&amp;T, a &lt; b, 1 &lt;2, x&lt;y&gt;, &amp;amp</p>",
            "<p>AT&amp;T, a &lt; b, 1 &lt;2, x&lt;y&gt;, &amp;amp</p>"},
        Fragment{"see<a href=\"#n1\">[1]</a> and<a href=\"#n2\"><b>[2]</b></a>x <b>bold<a href=\"#n3\">[3]</a></b>",
            "<p>see<a href=\"#n1\">[1]</a> and<a href=\"#n2\"><strong>[2]</strong></a>x <strong>bold<a "
            "href=\"#n3\">[3]</a></strong></p>"},
        Fragment{"<a href=\"u\">[draft]</a>word and a [<a href=\"v\">b</a>] and <a href=\"w\">x]</a>y",
            "<p><a href=\"u\">[draft]</a>word and a [<a href=\"v\">b</a>] and <a href=\"w\">x]</a>y</p>"},
        Fragment{"Anna Berg &lt;<a href=\"mailto:anna@example.org\">anna@example.org</a>&gt; wrote:",
            "<p>Anna Berg &lt;<a href=\"mailto:anna@example.org\">anna@example.org</a>&gt; wrote:</p>"},
        // Destinations and titles keep references and backslashes as written.
        Fragment{
            "<a href=\"https://example.org/?a=1&amp;amp;copy=2&amp;lt;3&amp;x=&amp;#65;\">t</a> <a "
            "href=\"C:\\dir\\_x\\\">p</a> "
            "<a href=\"a b\\*&amp;amp;\">q</a> <img src=\"i.png?a&amp;amp;b\" alt=\"i\" title=\"&amp;copy; 2025\">",
            "<p><a href=\"https://example.org/?a=1&amp;amp;copy=2&amp;lt;3&amp;x=&amp;#65;\">t</a> <a "
            "href=\"C:%5Cdir%5C_x%5C\">p</a> "
            "<a href=\"a%20b%5C*&amp;amp;\">q</a> <img src=\"i.png?a&amp;amp;b\" alt=\"i\" title=\"&amp;copy; 2025\" "
            "/></p>"}));

// Elements that show nothing write nothing, wherever they stand: in the body, in lists, cells and
// code, in any case, with markup inside; one that nothing ends hides nothing.
INSTANTIATE_TEST_SUITE_P(HiddenElements, RenderedInline,
    ::testing::Values(
        Fragment{"<p>Result:</p><style>.x{color:red}</style><script>var s = \"<pre>x</pre>\";</script><p>done</p>",
            "<p>Result:</p><p>done</p>"},
        Fragment{
            "<template><p>t</p></template><noscript>Enable JS</noscript>shown<STYLE type=\"text/css\">p{}</STYLE >",
            "<p>shown</p>"},
        Fragment{"<ul><li>a<style>li{}</style></li></ul><table><tr><td>1<script>x()</script></td></tr></"
                 "table><pre>k<style>s{}</style>=1</pre>",
            "<ul><li>a</li></ul><table><thead><tr><th>1</th></tr></thead></table><pre><code>k=1</code></pre>"},
        Fragment{"<head><title>T</title><style>x</style></head><p>body</p>", "<p>body</p>"},
        Fragment{"<head><meta charset=\"utf-8\"><body><p>body</p>", "<p>body</p>"},
        Fragment{"<p>a</p><style>b", "<p>a</p><p>b</p>"}, Fragment{"x</style>y<script>z</script>", "<p>xy</p>"}));

// A cell that spans columns or rows leaves the places it covers empty: every other cell stays in
// its column.
INSTANTIATE_TEST_SUITE_P(SpannedCells, RenderedMarkdown,
    ::testing::Values(
        Fragment{"<table><tr><th "
                 "colspan=\"2\">Name</th><th>Age</th></tr><tr><td>Ada</td><td>Lovelace</td><td>36</td></tr></table>",
            "<table><thead><tr><th>Name</th><th></th><th>Age</th></tr></thead><tbody><tr><td>Ada</td><td>Lovelace</"
            "td><td>36</td></tr>"
            "</tbody></table>"},
        Fragment{"<table><tr><th>Day</th><th>Slot</th><th>Talk</th></tr><tr><td "
                 "rowspan=\"2\">Mon</td><td>9:00</td><td>Intro</td></tr>"
                 "<tr><td>10:00</td><td>Rules</td></tr><tr><td>Tue</td><td>9:00</td><td>Close</td></tr></table>",
            "<table><thead><tr><th>Day</th><th>Slot</th><th>Talk</th></tr></thead><tbody><tr><td>Mon</td><td>9:00</"
            "td><td>Intro</td></tr>"
            "<tr><td></td><td>10:00</td><td>Rules</td></tr><tr><td>Tue</td><td>9:00</td><td>Close</td></tr></tbody></"
            "table>"},
        Fragment{"<table><tr><td>a</td><td rowspan=\"2\" "
                 "colspan=\"2\">b</td><td>c</td></tr><tr><td>d</td><td>e</td></tr></table>",
            "<table><thead><tr><th>a</th><th>b</th><th></th><th>c</th></tr></thead><tbody><tr><td>d</td><td></td><td></"
            "td><td>e</td></tr>"
            "</tbody></table>"},
        Fragment{"<table><tr><td rowspan=\"0\">a</td><td colspan=\"x\">b</td><td "
                 "colspan=\"0\">c<td>d</tr><tr><td>e</td></tr>"
                 "<tr><td>f</td></tr></table>",
            "<table><thead><tr><th>a</th><th>b</th><th>c</th><th>d</th></tr></thead><tbody><tr><td></td><td>e</"
            "td><td></td><td></td></tr>"
            "<tr><td></td><td>f</td><td></td><td></td></tr></tbody></table>"}));

// Every line of a code block stays a line, whether written as text, "br" or block elements.
TEST(RenderedMarkdown, CodeBlocksKeepEveryLine)
{
    // Pairs of HTML and the code it has to give. A "div" that holds only a "br" is one empty line,
    // not two: "$ make", empty, "  ok". Text after a block element starts a new line, as "three"
    // does after the second "p", and the line break directly after the opening "pre" is not part
    // of the code, as in HTML.
    const std::pair<std::string, std::string> cases[] = {
        {"<pre><div>a</div><div>b</div></pre>", "a\nb\n"},
        {"<pre>a<br>b<br/><br>c</pre>", "a\nb\n\nc\n"},
        {"<pre><code><div>$ make</div><div><br></div><div>  ok</div></code></pre>", "$ make\n\n  ok\n"},
        {"<pre><p>one</p><p>two</p>three\nfour</pre>", "one\ntwo\nthree\nfour\n"},
        {"<pre>\n<span class=\"k\">int</span> x;<div>y;</div></pre>", "int x;\ny;\n"},
    };
    // Compared without withoutLineBreaks, which would turn the very line breaks under test into
    // spaces. The rendered code ends with a line break even where the HTML has none, so each
    // expected text does too. The code is put between the tags as it is, so it must not contain
    // characters the renderer writes as references, such as an ampersand or an angle bracket.
    for (const auto& [html, code] : cases)
        EXPECT_EQ(rendered(TextProcessor::smartMarkdown(html, "f")), "<pre><code>" + code + "</code></pre>\n") << html;
}

// Text that is no Markdown renders as it reads, wherever it stands.
TEST(RenderedMarkdown, TextThatLooksLikeMarkdownReadsAsWritten)
{
    const std::string texts[] = {
        "*Not* italic",
        "file_name_here",
        "[draft]",
        "[a](b)",
        "![x](y)",
        "5 * 3",
        "a*b*c",
        "__init__",
        "a_b_",
        "`tick`",
        "``",
        "~~old~~",
        "x ~y~ z",
        "# h",
        "###### h",
        "#hashtag",
        "> q",
        "- l",
        "+ l",
        "* l",
        "1. n",
        "2) n",
        "123456789. n",
        "---",
        "- - -",
        "===",
        "***",
        "___",
        "~~~",
        "\\*",
        "C:\\path\\x",
        "a\\",
        "**bold**",
        "_a_",
        "!",
        "| a | b |",
        "x]",
        "[^1]",
        "-5 degrees",
        "1.5 litres",
    };
    const auto shown = [](const std::string& html) {
        std::string text = std::regex_replace(visibleText(html, false), std::regex("&gt;"), ">");
        return std::regex_replace(text, std::regex("&quot;"), "\"");
    };
    for (const std::string& text : texts) {
        const std::string html = rendered(TextProcessor::smartMarkdown("<p>" + text + "</p>", "f"));
        EXPECT_EQ(shown(html), text) << html;
        EXPECT_EQ(html.find("<em>"), std::string::npos) << text;
        for (const std::string& wrapped : {"<ul><li>" + text + "</li></ul>", "x<br>" + text,
                 "<blockquote>" + text + "</blockquote>", "<table><tr><td>" + text + "</td></tr></table>"}) {
            const std::string inside = rendered(TextProcessor::smartMarkdown(wrapped, "f"));
            EXPECT_NE(shown(inside).find(text), std::string::npos) << wrapped << " gave " << inside;
        }
    }
}

// Readable where nothing needs a backslash.
TEST(SmartMarkdown, EscapesOnlyWhereNeeded)
{
    // Compares the Markdown itself, since a needless backslash before punctuation disappears in
    // rendering and the other tests would not notice it. A star between spaces, an underscore
    // inside a word, a "#" or "-" with no space after it and a backslash before a letter have no
    // meaning in Markdown and stay bare. In "2. no" the dot takes the backslash, because one
    // before a digit would itself be shown.
    const std::pair<std::string, std::string> cases[] = {
        {"<p>5 * 3 = 15</p>", "5 * 3 = 15"},
        {"<p>file_name and snake_case_words</p>", "file_name and snake_case_words"},
        {"<p>https://example.org/a_b?q=1&amp;x=y#frag</p>", "https://example.org/a_b?q=1&x=y#frag"},
        {"<p>C:\\Users\\me, -5, 1.5, #tag, a - b, a > b</p>", "C:\\Users\\me, -5, 1.5, #tag, a - b, a > b"},
        {"<p>*Not* italic, [draft]</p>", "\\*Not\\* italic, \\[draft\\]"},
        {"<p># no</p><p>- no</p><p>2. no</p>", "\\# no\n\n\\- no\n\n2\\. no"},
    };
    for (const auto& [html, expected] : cases)
        EXPECT_EQ(TextProcessor::smartMarkdown(html, "f"), expected) << html;
}

// Subscripts and superscripts read as such: as the Unicode characters where each has one, else as
// the inline HTML hosts keep, with what is inside (links, emphasis) intact.
INSTANTIATE_TEST_SUITE_P(Scripts, RenderedInline,
    ::testing::Values(Fragment{"<p>ax<sup>2</sup> + bx + c</p>", "<p>ax² + bx + c</p>"},
        Fragment{"10<sup>−3</sup> m, 10<sup>&#8722;3</sup> m, 2<sup>-1</sup>", "<p>10⁻³ m, 10⁻³ m, 2⁻¹</p>"},
        Fragment{"a<sub>n+1</sub> = a<sub>n</sub> + 1, H<sub>2</sub>O", "<p>aₙ₊₁ = aₙ + 1, H₂O</p>"},
        Fragment{"<b>E = mc<sup>2</sup></b>", "<p><strong>E = mc²</strong></p>"},
        Fragment{"the 1<sup>st</sup> place, x<sub>i,j</sub>, a<sup>*</sup>",
            "<p>the 1<sup>st</sup> place, x<sub>i,j</sub>, a<sup>*</sup></p>"},
        Fragment{"fox.<sup class=\"reference\"><a href=\"#cite_note-1\">[1]</a></sup> It",
            "<p>fox.<sup><a href=\"#cite_note-1\">[1]</a></sup> It</p>"},
        Fragment{"x<sup><b>bold</b> <i>it</i></sup>y", "<p>x<sup><strong>bold</strong> <em>it</em></sup>y</p>"},
        Fragment{"<b>x<sup>n a</b>b</sup>", "<p><strong>x<sup>n a</strong></sup>b</p>"},
        Fragment{
            "<b>5<sup>th</sup></b>ly <i>x<sup>2</sup></i>y", "<p><strong>5<sup>th</strong></sup>ly <em>x²</em>y</p>"},
        Fragment{"x<sup></sup>y, x<sup> </sup>y, x<sup> 2 </sup>y", "<p>xy, x y, x ² y</p>"},
        Fragment{"<p>a<sup>note</p><p>b</p>", "<p>a<sup>note</sup></p><p>b</p>"},
        Fragment{"<code>x<sup>2</sup></code>", "<p><code>x2</code></p>"},
        Fragment{"<table><tr><td>m<sup>2</sup></td><td>n<sup>th</sup></td></tr></table>",
            "<table><thead><tr><th>m²</th><th>n<sup>th</sup></th></tr></thead></table>"},
        Fragment{"<h2>CO<sub>2</sub> and O<sub>x</sub></h2>", "<h2>CO₂ and Oₓ</h2>"}));

// A <br> is a hard break where text follows it in its block, and nothing at a block's end.
INSTANTIATE_TEST_SUITE_P(Breaks, RenderedInline,
    ::testing::Values(
        Fragment{"<p>Dear<br>Ms. Novak,</p><p>thank you.</p>", "<p>Dear<br />Ms. Novak,</p><p>thank you.</p>"},
        Fragment{"<p>end<br></p><p>next<br><br></p>", "<p>end</p><p>next</p>"},
        Fragment{"a<br><br>b", "<p>a</p><p>b</p>"}, Fragment{"<p>C:\\<br>D:\\</p>", "<p>C:\\<br />D:\\</p>"},
        Fragment{"<b>bold<br>still</b>", "<p><strong>bold</strong><br /><strong>still</strong></p>"},
        Fragment{"<p>a<br>- b<br># c<br>1. d</p>", "<p>a<br />- b<br /># c<br />1. d</p>"},
        Fragment{"<ul><li>one<br>two</li><li>three<br></li></ul>", "<ul><li>one<br />two</li><li>three</li></ul>"},
        Fragment{"<h2>Title<br>Sub</h2>", "<h2>Title Sub</h2>"},
        Fragment{"<blockquote>a<br>b</blockquote>", "<blockquote><p>a<br />b</p></blockquote>"}));

// The line breaks of the HTML source inside a paragraph are white space, as a browser shows them:
// even a renderer that shows every line break of the Markdown shows none there. Code keeps its lines.
TEST(SmartMarkdown, LineBreaksOfTheSourceAreSpaces)
{
    const std::pair<std::string, std::string> cases[] = {
        {"<p>Dear\n  Ms. Novak,\r\nthank you for\nyour letter.</p>",
            "<p>Dear Ms. Novak, thank you for your letter.</p>"},
        {"<p><b>bold\n</b>\nword <a href=\"u\">a\nlink</a></p>",
            "<p><strong>bold</strong> word <a href=\"u\">a link</a></p>"},
        {"<p>line one<br>\n  line two</p>", "<p>line one<br />line two</p>"},
        {"<p>x <code>a\nb</code>\ny</p>", "<p>x <code>a b</code> y</p>"},
        {"<blockquote>quoted\ntext</blockquote>", "<blockquote><p>quoted text</p></blockquote>"},
        {"<pre>a\nb</pre>", "<pre><code>a\nb\n</code></pre>"},
    };
    for (const auto& [html, expected] : cases) {
        const std::string markdown = TextProcessor::smartMarkdown(html, "f");
        std::string shown = rendered(markdown, CMARK_OPT_HARDBREAKS);
        while (shown.ends_with('\n'))
            shown.pop_back();
        shown = std::regex_replace(shown, std::regex("<br />\n"), "<br />");
        shown = std::regex_replace(shown, std::regex(">\n<"), "><");
        EXPECT_EQ(shown, expected) << markdown;
    }
}

// Like Fragment, but the input is named and not written out: the test reads it through fixture.
// The expected string follows the same renderer spelling and one-line form.
struct Copy {
    std::string file;
    std::string expectedHTML;  // what the copied page showed, as the renderer writes it
};

class CopiedFragment : public ::testing::TestWithParam<Copy> { };

// Real clipboard HTML: the Markdown shows the same blocks, words, links, images, emphasis, code,
// strikethrough and tables as the page the fragment was copied from.
TEST_P(CopiedFragment, ShowsWhatThePageShowed)
{
    const std::string html = fixture(GetParam().file);
    // Ends the test with the file's name when the fixture gives no text. Going on would only
    // report a confusing difference between the expected page and whatever empty input converts
    // to.
    ASSERT_FALSE(html.empty()) << GetParam().file;
    const std::string markdown = TextProcessor::smartMarkdown(html, "fallback");
    // No check for touching words here, as in RenderedInline: real pages have links and code
    // directly followed by punctuation, for example the full stop after the "getting started
    // guide" link.
    EXPECT_EQ(withoutLineBreaks(rendered(markdown)), GetParam().expectedHTML) << markdown;
}

INSTANTIATE_TEST_SUITE_P(Pages, CopiedFragment,
    ::testing::Values(
        Copy{"chromium-readme.html",
            "<h2>Installation</h2><p>Run <code>make install</code> as root, then start <strong>clipmara</strong> from "
            "the menu. "
            "See the <a href=\"https://example.org/docs/getting_started\">getting started guide</a>.</p>"
            "<pre><code>git clone https://example.org/clipmara.git cd clipmara &amp;&amp; make</code></pre>"
            "<ul><li>Set <code>CLIPMARA_CLIPBOARD=x11</code> to force X11</li><li>Logs go to <em>standard "
            "output</em></li></ul>"},
        Copy{"chromium-qa.html",
            "<p>You can use <code>std::string_view</code> here. Note that <code>a | b</code> is a bitwise OR, and "
            "<code>`tick`</code> "
            "needs care.</p><blockquote><p>Never return a view of a temporary.</p></blockquote>"
            "<p>Press <code>Ctrl</code>+<code>C</code> to copy, then:</p>"
            "<pre><code>auto v = std::string_view{s}; if (v.size() &gt; 0) { *p = v[0]; }</code></pre>"
            "<p>Multiply with <code>5 * 3</code> or write 5 * 3 in prose; the file_name_here stays as it is.</p>"},
        Copy{"chromium-wiki.html",
            "<p>The <strong>red fox</strong> (<em>Vulpes vulpes</em>) is the largest of the <a "
            "href=\"/wiki/True_fox\">true foxes</a> "
            "and one of the most widely distributed members of the <a href=\"/wiki/Carnivora\">order Carnivora</a>."
            "<sup><a href=\"#cite_note-1\">[1]</a></sup> It is listed as <a href=\"/wiki/Least_Concern\">least "
            "concern</a> by the "
            "IUCN."
            "<sup><a href=\"#cite_note-2\">[2]</a></sup></p>"},
        Copy{"chromium-mail.html",
            "<p>Hi Anna,</p><p>the <strong>invoice</strong> for March is attached. The old price was <del>$49</del>, "
            "it is now $39.</p>"
            "<p>Best, Tom</p><p>On Mon, Anna wrote:</p><blockquote><p>Could you send the "
            "<em>invoice</em>?</p><p>Thanks</p></blockquote>"},
        Copy{"chromium-sheet.html",
            "<table><thead><tr><th>Item</th><th>Price</th><th>Note</th></tr></thead><tbody><tr><td>Pens</td><td>3.50</"
            "td>"
            "<td>pack | of "
            "10</td></tr><tr><td>Paper</td><td>12.00</td><td><em>recycled</em></td></tr></tbody></table>"},
        Copy{"chromium-lists.html",
            "<p>Steps:</p><ol><li>Open the <strong>menu</strong><ul><li>pick <em>Cuewise</em></li><li>or plain "
            "text</li></ul></li>"
            "<li>Copy something</li><li>- a dash item</li></ol>"},
        Copy{"chromium-quotes.html",
            "<blockquote><p>First quoted paragraph.</p><p>Second quoted paragraph with <em>emphasis</em>.</p>"
            "<blockquote><p>A reply inside.</p></blockquote></blockquote><p>After the quote.</p>"},
        Copy{"chromium-prices.html",
            "<h3>Spring sale</h3><ul><li>Keyboard: <del>$49.00</del> <strong>$39.00</strong></li><li>Mouse: "
            "<del>$25</del> $19</li>"
            "<li>Cable: <del>€9</del> €5</li></ul>"},
        Copy{"chromium-images.html",
            "<p>The flow is shown below.</p><p><img src=\"https://example.org/img/diagram.png\" alt=\"Diagram of the "
            "flow\" "
            "title=\"Flow\" /></p><p>Click the logo: <a href=\"https://example.org/\"><img "
            "src=\"https://example.org/logo.png\" "
            "alt=\"Clipmara logo\" /></a> to visit.</p>"},
        Copy{"chromium-escaping.html",
            "<p>*Not* italic, file_name_here, [draft] and 5 * 3 = 15.</p><p># not a heading</p>"
            "<p>1. not a list, just a sentence that starts with a number.</p>"
            "<p>Visit https://example.org/a_b_c?x=1 or use __init__ and a `tick`.</p>"},
        Copy{"word.html",
            "<p><strong>Meeting notes</strong> for the <em>spring</em> release; the <del>Tuesday</del> date moved to "
            "Friday.</p>"
            "<ul><li>Review the <strong>budget</strong><ul><li>travel costs</li></ul></li>"
            "<li>Send the <a href=\"https://example.org/agenda\">agenda</a></li></ul>"
            "<ol><li>First step</li><li>Second step</li></ol><p>Price: 5 * 3 = 15 for file_name.docx</p>"},
        Copy{"google-docs.html",
            "<h2>Quarterly plan</h2><p>The <strong>budget</strong> is due on <em>Friday</em>. See "
            "<a href=\"https://docs.example.org/plan?id=7&amp;tab=t.0\">the plan</a>; the old date was "
            "<del>Monday</del>.</p>"
            "<ul><li><em><strong>Bold italic</strong></em> item</li><li>Plain item with 5 * 3</li></ul>"
            "<p><strong>注意</strong>：明天开会。</p>"
            "<table><thead><tr><th>Owner</th><th>Task</th></tr></thead><tbody><tr><td>Ana</td><td>Review "
            "<strong>draft</strong></td>"
            "</tr></tbody></table>"},
        Copy{"webmail-reply.html",
            "<p>Hi Anna,</p><p>the numbers are in the sheet, see the note<a href=\"#note-1\">[1]</a>.</p><p>Tom</p>"
            "<p>On Mon, 3 Mar 2025 at 10:12, Anna Berg &lt;<a "
            "href=\"mailto:anna@example.org\">anna@example.org</a>&gt; wrote:</p>"
            "<blockquote><p>From: Build Bot &lt;bot@ci.example.org&gt;<br />Could you check &lt;div "
            "class=&quot;x&quot;&gt; "
            "in the template?</p>"
            "</blockquote>"},
        Copy{"chat-code-lines.html",
            "<p>The build log says:</p><pre><code>[10:12:01] compiling text_tests [10:12:09] linking text_tests  "
            "[10:12:10] 183 tests passed"
            "</code></pre><p>and the other one:</p><pre><code>$ make check   ok 1 - parse    ok 2 - render &amp; "
            "compare</code></pre>"},
        Copy{"notebook-dataframe.html",
            "<table><thead><tr><th></th><th>city</th><th>temp</th></tr></thead><tbody><tr><td>0</td><td>Oslo</"
            "td><td>4.5</td></tr>"
            "<tr><td>1</td><td>Lima</td><td>19.0</td></tr></tbody></table><p>2 rows × 2 columns</p>"},
        Copy{"browser-spans.html",
            "<p>Fares for the coastal line<sup><a "
            "href=\"#cite_note-2\">[2]</a></sup>:</p><table><thead><tr><th>Route</th><th>Price</th><th></th></tr>"
            "</thead><tbody><tr><td></td><td>Adult</td><td>Child</td></tr><tr><td>North</td><td>free</td><td></td></tr>"
            "<tr><td>South</td><td>4.00</td><td>2.00</td></tr><tr><td></td><td>5.00</td><td>2.50</td></tr></tbody></"
            "table>"}));

// The same through the converter without the final plain-text pass.
TEST(HtmlToMarkdown, KeepsTheStructure)
{
    // The nested item is indented by four spaces. Its parent's content starts after two, for "- ",
    // so four is enough to belong to the parent and still less than the four further spaces at
    // which a line stops being read as a list marker.
    EXPECT_EQ(TextProcessor::htmlToMarkdown("<ul><li>a<ol><li>b</li></ol></li></ul>"), "- a\n    1. b");
    // A lone row becomes the header, and the separator has to follow it even with no rows below,
    // or the line would be read as a paragraph.
    EXPECT_EQ(TextProcessor::htmlToMarkdown("<table><tr><td>a</td></tr></table>"), "| a |\n| --- |");
    // The indentation of the code is kept inside the fence, an empty line sets it apart from the
    // text before, and no line break follows the closing fence.
    EXPECT_EQ(TextProcessor::htmlToMarkdown("x<pre>  y</pre>"), "x\n\n```\n  y\n```");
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

    std::string inline_;
    for (int i = 0; i < 100000; ++i)
        inline_ += "<span><b>";
    EXPECT_EQ(TextProcessor::smartMarkdown(inline_ + "x</b>y", "f"), "**xy**");  // the outer b elements are still open

    std::string spans = "<table>";
    for (int i = 0; i < 10000; ++i)
        spans += "<tr><td colspan=1000 rowspan=0>x";
    EXPECT_LT(TextProcessor::smartMarkdown(spans, "f").size(), 2 * spans.size());  // the covered places are bounded
    std::string hidden;
    for (int i = 0; i < 100000; ++i)
        hidden += "<style><script>x";
    EXPECT_EQ(
        TextProcessor::smartMarkdown(hidden, "f"), std::string(100000, 'x'));  // nothing ends them: they hide nothing

    EXPECT_EQ(TextProcessor::smartMarkdown("<pre>a\n  b", "f"), "```\na\n  b\n```");
    EXPECT_EQ(TextProcessor::smartMarkdown("<pre>  a = 1\n\n\n  b = 2</pre>", "f"), "```\n  a = 1\n\n\n  b = 2\n```");
    EXPECT_EQ(TextProcessor::smartMarkdown("<pre>x ```y``` z</pre>", "f"), "````\nx ```y``` z\n````");
    EXPECT_EQ(TextProcessor::smartMarkdown("<table><tr><td>a<td>b", "f"), "| a | b |\n| --- | --- |");
    EXPECT_EQ(TextProcessor::smartMarkdown("<ol><li>a<li>b", "f"), "1. a\n2. b");
}

}  // namespace
