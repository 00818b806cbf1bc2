#include "text/markdown/CodeBlocks.h"

#include "text/TextProcessor.h"
#include "text/html/HtmlTag.h"
#include "text/markdown/Markers.h"

#include <algorithm>

namespace clipmara::CodeBlocks {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// "<[^>]+>" removed: "<>" stays, and so does everything from a "<" without a later ">".
std::string withoutTags(std::string_view text)
{
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = text.find('<'); at != npos; at = text.find('<', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == '>')
            continue;
        const std::size_t close = text.find('>', at + 1);
        if (close == npos)
            break;
        out.append(text.substr(copied, at - copied));
        copied = close + 1;
        at = close;
    }
    out.append(text.substr(copied));
    return out;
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
    const std::string fence(std::max<std::size_t>(3, longest + 1), '`');
    std::string out = fence;
    out.push_back('\n');
    out.append(code);
    if (!code.empty() && code.back() != '\n')
        out.push_back('\n');
    out.append(fence);
    return out;
}

Cut cut(std::string_view html)
{
    Cut result;
    std::string& out = result.text;
    std::size_t copied = 0;
    for (std::size_t at = html.find('<'); at != npos; at = html.find('<', at + 1)) {
        const auto tag = HtmlTag::tagAt(html, at);
        if (!tag)
            break;
        if (tag->closing || tag->name != "pre")
            continue;
        std::size_t contentEnd = html.size();
        std::size_t end = html.size();
        for (std::size_t close = html.find("</", tag->end); close != npos; close = html.find("</", close + 2)) {
            const auto closing = HtmlTag::tagAt(html, close);
            if (!closing)
                break;
            if (closing->name == "pre") {
                contentEnd = close;
                end = closing->end;
                break;
            }
        }
        std::string code = TextProcessor::decodeHTMLEntities(withoutTags(html.substr(tag->end, contentEnd - tag->end)));
        // As in HTML, a line break right after the start tag is not part of the content.
        if (code.starts_with("\r\n"))
            code.erase(0, 2);
        else if (code.starts_with('\n') || code.starts_with('\r'))
            code.erase(0, 1);
        out.append(html.substr(copied, at - copied));
        out.push_back(MarkdownMarkers::codeMark);
        result.codes.push_back(std::move(code));
        copied = end;
        if (end == html.size())
            break;
        at = end - 1;
    }
    out.append(html.substr(copied));
    return result;
}

}  // namespace clipmara::CodeBlocks
