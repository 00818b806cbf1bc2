#include "text/TextProcessor.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace clipmara;

namespace {

// Mixed prose as it is copied from web pages and chat: Latin and CJK sentences, stray spaces,
// Windows line breaks and runs of blank lines.
std::string mixedProse(std::size_t size)
{
    // Each repetition holds spaces between CJK characters and between CJK and Latin, a double and
    // a triple space, a tab, trailing spaces and four line breaks in a row, so the different
    // clean-up cases occur throughout the text and not just at its start.
    const std::string paragraph =
        "The quick brown fox jumps over the lazy dog.   It was a  bright cold day in April.\r\n"
        "中文 与 English 混排 的 段落，用来 测试 空格 的 处理。 日本語 の テキスト も あります。\r\n"
        "  한국어 텍스트 도 있습니다.\t Trailing spaces here.   \r\n\r\n\r\n\r\n";
    std::string text;
    // The loop stops with less than one paragraph beyond size, so this capacity suffices and the
    // text never has to move while it grows.
    text.reserve(size + paragraph.size());
    // Only whole paragraphs are added, never a cut one, because cutting at a byte count could
    // split a multi-byte character. The result is therefore usually somewhat longer than size.
    while (text.size() < size)
        text += paragraph;
    return text;
}

// An article body as a browser copies it: paragraphs with links, emphasis, lists and headings.
std::string articleHTML(std::size_t size)
{
    const std::string section =
        "<h2 id=\"s\">A section heading</h2>\n"
        "<p class=\"lead\">Clipmara keeps the clipboard <b>tidy</b> and <em>local</em>; read the "
        "<a href=\"https://example.org/guide?x=1&amp;y=2\" title=\"Guide\">user guide</a> for more.</p>\n"
        "<p>Text with <span style=\"color: red\">styled spans</span>, a line<br>break and entities: &lt;&gt; &amp; "
        "&#x4E2D;&#25991;.</p>\n"
        "<ul>\n  <li>First item with <strong>strong</strong> text</li>\n  <li>Second item</li>\n</ul>\n"
        "<p>中文段落，包含 <i>斜体</i> 和 <a href=\"https://example.cn/\">链接</a>。</p>\n";
    std::string html = "<html><body>\n<!--StartFragment-->";
    while (html.size() < size)
        html += section;
    return html + "<!--EndFragment-->\n</body></html>";
}

// The same with the blocks that web pages add: a table, nested and numbered lists, divs and code.
std::string structuredArticleHTML(std::size_t size)
{
    // The table has a cell with a vertical bar, the column separator of Markdown tables, and one
    // with a line break. The bold texts "line " and "Note: " end in a space inside the tag, and
    // the code block has line breaks and indentation that matter.
    const std::string section =
        "<div class=\"post\"><h2>A section heading</h2>\n"
        "<div>Written in a webmail editor, one <b>line </b>per div.</div><div>Second line &amp; more.</div>\n"
        "<table><thead><tr><th>Name</th><th>Value</th></tr></thead>\n"
        "<tbody><tr><td>alpha</td><td><a href=\"https://example.org/a\">link</a></td></tr>\n"
        "<tr><td>beta | gamma</td><td>line<br>break</td></tr></tbody></table>\n"
        "<ol><li style=\"margin: 0\">Step one<ul><li>detail a</li><li>detail <em>b</em></li></ul></li>\n"
        "<li>Step two</li></ol>\n"
        "<pre><code>int main() {\n    return 0;  // done\n}</code></pre>\n"
        "<blockquote><p>Quoted paragraph with <strong>Note: </strong>text.</p></blockquote>\n"
        "<p>中文段落，包含 <i>斜体</i> 和 <a href=\"https://example.cn/\">链接</a>。</p></div>\n";
    std::string html = "<html><body>\n<!--StartFragment-->";
    while (html.size() < size)
        html += section;
    return html + "<!--EndFragment-->\n</body></html>";
}

// What mail, chat and notebooks copy: code lines as divs and br, inline style sheets and
// scripts, tables with spanned cells, addresses and tags written as text.
std::string copiedProgramsHTML(std::size_t size)
{
    const std::string section =
        "<div dir=\"ltr\">On Mon, Anna Berg &lt;<a href=\"mailto:anna@example.org\">anna@example.org</a>&gt; wrote:<br>"
        "see the note<a href=\"#note-1\">[1]</a> about &lt;div class=\"x\"&gt; &amp;amp; more.</div>\n"
        "<pre class=\"c-mrkdwn__pre\"><div>[10:12:01] compiling<br>[10:12:09] "
        "linking</div><div><br></div><div>done</div></pre>\n"
        "<div><style scoped>.dataframe tbody tr th { vertical-align: top; }</style>"
        "<table class=\"dataframe\"><tr><th rowspan=\"2\">Route</th><th colspan=\"2\">Price</th></tr>"
        "<tr><th>Adult</th><th>Child</th></tr><tr><td>North</td><td colspan=\"2\">free</td></tr></table>"
        "<script>require([\"x\"], function(x) { x.render(\"<b>y</b>\"); });</script></div>\n";
    std::string html = "<html><head><title>t</title></head><body>\n<!--StartFragment-->";
    while (html.size() < size)
        html += section;
    return html + "<!--EndFragment-->\n</body></html>";
}

void plainTextOfMixedProse(benchmark::State& state)
{
    const std::string text = mixedProse(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextProcessor::plainText(text));
    // Uses the length of the text and not the benchmark argument, since the builder overshoots the
    // requested size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(plainTextOfMixedProse)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void smartMarkdownOfArticle(benchmark::State& state)
{
    const std::string html = articleHTML(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextProcessor::smartMarkdown(html, "fallback"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(html.size()));
}
BENCHMARK(smartMarkdownOfArticle)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void smartMarkdownOfStructuredArticle(benchmark::State& state)
{
    const std::string html = structuredArticleHTML(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextProcessor::smartMarkdown(html, "fallback"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(html.size()));
}
BENCHMARK(smartMarkdownOfStructuredArticle)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void smartMarkdownOfCopiedPrograms(benchmark::State& state)
{
    const std::string html = copiedProgramsHTML(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextProcessor::smartMarkdown(html, "fallback"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(html.size()));
}
BENCHMARK(smartMarkdownOfCopiedPrograms)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// Takes the same input as smartMarkdownOfStructuredArticle, so the two rates show what producing
// Markdown costs compared with plain text.
void htmlToPlainTextOfStructuredArticle(benchmark::State& state)
{
    const std::string html = structuredArticleHTML(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TextProcessor::htmlToPlainText(html));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(html.size()));
}
BENCHMARK(htmlToPlainTextOfStructuredArticle)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// Inputs that make the regular expressions quadratic: unclosed tags, long white-space runs.
void smartMarkdownOfHostileHTML(benchmark::State& state)
{
    std::string html;
    const auto size = static_cast<std::size_t>(state.range(0));
    // In each 26-byte piece the a and b elements are never closed, and the h1 and p tags run into
    // the next "<" without a ">" of their own. A pattern that looks for the missing end may scan
    // far ahead from each start.
    while (html.size() < size / 2)
        html += "<a href=\"x\"><b><h1 <p <li>";
    // The second half is one unbroken run of spaces, 524288 of them at the 1 MB size. A pattern
    // that retries from each space and reads to the end of the run would take quadratic time.
    html += std::string(size / 2, ' ');
    for (auto _ : state)
        benchmark::DoNotOptimize(TextProcessor::smartMarkdown(html, "fallback"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(html.size()));
}
BENCHMARK(smartMarkdownOfHostileHTML)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void plainTextOfBlankLinesAndSpacedIdeographs(benchmark::State& state)
{
    std::string text;
    const auto size = static_cast<std::size_t>(state.range(0));
    // The first half is a single run of white space: each 6-byte piece has five line breaks, with
    // a space after the first, so blank lines are not merely adjacent newlines.
    while (text.size() < size / 2)
        text += "\n \n\n\n\n";
    // Each piece is 7 bytes: an ideograph of 3, an ASCII space of 1 and an ideographic space of 3.
    // The gaps between ideographs thus mix both kinds of space, and there are very many short ones
    // instead of one long one.
    while (text.size() < size)
        text += "字 \u3000";
    for (auto _ : state)
        benchmark::DoNotOptimize(TextProcessor::plainText(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(plainTextOfBlankLinesAndSpacedIdeographs)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
