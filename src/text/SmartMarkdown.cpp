#include "text/MarkdownRules.h"
#include "text/TextProcessor.h"
#include "platform/Utf8.h"

#include <algorithm>

namespace clipmara {

namespace {

constexpr std::string_view blockSeparator = "\n\n";

bool isBlankMarkdown(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == MarkdownRules::blockBreak) {
            ++at;
            continue;
        }
        const auto decoded = Utf8::decode(text, at);
        if (!Utf8::isWhiteSpaceOrLineBreak(decoded.codePoint))
            return false;
        at += decoded.length;
    }
    return true;
}

// Each block purified on its own, so that the plain-text pass cannot join a heading with the
// text around it (it joins CJK characters across blank lines); empty blocks dropped.
std::string purifiedBlocks(std::string_view markdown)
{
    std::string out;
    std::size_t begin = 0;
    while (begin <= markdown.size()) {
        const std::size_t end = std::min(markdown.find(MarkdownRules::blockBreak, begin), markdown.size());
        const std::string block = TextProcessor::plainText(markdown.substr(begin, end - begin));
        if (!block.empty()) {
            if (!out.empty())
                out.append(blockSeparator);
            out.append(block);
        }
        begin = end + 1;
    }
    return out;
}

}  // namespace

std::string TextProcessor::htmlToMarkdown(std::string_view html)
{
    std::string markdown = MarkdownRules::convert(Utf8::isValid(html) ? std::string(html) : Utf8::sanitized(html));
    std::string out;
    out.reserve(markdown.size());
    for (char c : markdown) {
        if (c != MarkdownRules::blockBreak) {
            out.push_back(c);
            continue;
        }
        // A heading stands on a line of its own, with an empty line before and after it.
        while (!out.empty() && !out.ends_with(blockSeparator))
            out.push_back('\n');
    }
    return out;
}

std::string TextProcessor::smartMarkdown(std::string_view htmlData, std::string_view fallbackText)
{
    if (!Utf8::isValid(htmlData))
        return plainText(fallbackText);
    const std::string markdown = MarkdownRules::convert(extractAppleFragmentHTML(htmlData));
    if (isBlankMarkdown(markdown))
        return plainText(fallbackText);
    return purifiedBlocks(markdown);
}

}  // namespace clipmara
