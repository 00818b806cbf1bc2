#include "text/markdown/CodeBlocks.h"

#include "text/TextProcessor.h"
#include "text/html/HtmlTag.h"
#include "text/markdown/MarkdownRules.h"

#include <algorithm>

namespace clipmara::CodeBlocks {

namespace {

constexpr std::size_t npos = std::string_view::npos;

using MarkdownRules::Flow;

void appendDecoded(std::string& out, std::string_view text)
{
    if (text.find('&') == npos)
        out.append(text);
    else
        out.append(TextProcessor::decodeHTMLEntities(text));
}

}  // namespace

std::string fenced(std::string_view code)
{
    std::size_t longest = 0;
    for (std::size_t at = code.find('`'); at != npos;) {
        const std::size_t end = std::min(code.find_first_not_of('`', at), code.size());
        longest = std::max(longest, end - at);
        at = code.find('`', end);
    }
    // Code with a run of four backticks gets a fence of five; code with none gets three.
    const std::string fence(std::max<std::size_t>(3, longest + 1), '`');
    std::string out = fence;
    out.push_back('\n');
    out.append(code);
    // The closing fence must stand on a line of its own, but code that already ends its line gets
    // no extra empty one.
    if (!code.empty() && code.back() != '\n')
        out.push_back('\n');
    out.append(fence);
    return out;
}

Read read(std::string_view html, std::size_t from)
{
    const std::size_t contentEnd = std::min(HtmlTag::findEnd(html, from, "pre"), html.size());
    const std::size_t end = contentEnd == html.size() ? contentEnd : html.find('>', contentEnd) + 1;
    const std::string_view content = html.substr(from, contentEnd - from);
    Read read{{}, end};
    std::string& out = read.code;
    MarkdownRules::HiddenEnds hidden;
    HtmlTag::walk(
        content, [&](std::string_view text) { appendDecoded(out, text); },
        [&](const HtmlTag::Tag& tag) {
            const MarkdownRules::Rule& rule = MarkdownRules::ruleFor(tag.name);
            if (rule.flow == Flow::hidden && !tag.closing) {
                if (const std::size_t after = hidden.after(content, tag, rule); after != npos)
                    return after;
            } else if (rule.flow == Flow::lineBreak) {  // NOLINT(bugprone-branch-clone): breaks any line
                out.push_back('\n');
            } else if ((rule.flow == Flow::block || rule.flow == Flow::tablePart) && !out.empty() &&
                out.back() != '\n') {
                out.push_back('\n');
            }
            return tag.end;
        });
    if (out.starts_with("\r\n"))
        out.erase(0, 2);
    else if (out.starts_with('\n') || out.starts_with('\r'))
        out.erase(0, 1);
    return read;
}

}  // namespace clipmara::CodeBlocks
