#include "text/markdown/Arranger.h"
#include "text/markdown/Markers.h"
#include "text/TextProcessor.h"
#include "base/Utf8.h"

#include <algorithm>

namespace clipmara {

namespace {

using MarkdownMarkers::blockBreak;
using MarkdownMarkers::codeMark;
using MarkdownMarkers::indentStep;
using MarkdownMarkers::lineBreak;
using MarkdownMarkers::padStep;
using MarkdownMarkers::quoteStep;

bool isPrefixStep(char c)
{
    return c == indentStep || c == quoteStep || c == padStep;
}
bool isMarker(char c)
{
    return c == blockBreak || c == lineBreak || isPrefixStep(c);
}

bool isBlankMarkdown(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == codeMark)
            return false;
        if (isMarker(text[at])) {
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

std::string_view leadingSteps(std::string_view line)
{
    std::size_t steps = 0;
    while (steps < line.size() && isPrefixStep(line[steps]))
        ++steps;
    return line.substr(0, steps);
}

// The empty line between two blocks: inside the quotes both stand in, it carries their ">".
std::string separatorLine(std::string_view before, std::string_view after)
{
    std::size_t common = 0;
    while (common < before.size() && common < after.size() && before[common] == after[common])
        ++common;
    while (common > 0 && (before[common - 1] == indentStep || before[common - 1] == padStep))
        --common;
    std::string line = MarkdownMarkers::expandedSteps(before.substr(0, common));
    while (line.ends_with(' '))
        line.pop_back();
    return line;
}

// Each block, and each line the structure made, purified on its own when `purify` is set, so that
// the plain-text pass can neither join two blocks (it joins CJK characters across blank lines)
// nor undo the list indentation and quotation; code blocks are left as they are, empty blocks and
// lines dropped.
std::string joinedBlocks(std::string_view markdown, bool purify)
{
    std::string out;
    std::string lastSteps;
    std::size_t begin = 0;
    while (begin <= markdown.size()) {
        // Code holds no marker byte, so the block and line ends found here lie outside it.
        const std::size_t end = std::min(markdown.find(blockBreak, begin), markdown.size());
        std::string block;
        std::string firstSteps;
        std::string blockLastSteps;
        std::size_t lineBegin = begin;
        while (lineBegin <= end) {
            const std::size_t lineEnd = std::min(markdown.find(lineBreak, lineBegin), end);
            const std::string_view line = markdown.substr(lineBegin, lineEnd - lineBegin);
            std::string lineSteps(leadingSteps(line));
            std::string_view rest = line.substr(lineSteps.size());
            std::string lead = MarkdownMarkers::expandedSteps(lineSteps);
            bool hasMarker = false;
            // A list item whose first content is a quote: the marker, then the quote's steps, which
            // the item's lines below share.
            if (const std::size_t inner = rest.find(quoteStep); inner != std::string_view::npos) {
                const std::string_view marker = rest.substr(0, inner);
                const std::string_view innerSteps = leadingSteps(rest.substr(inner));
                lineSteps.push_back(indentStep);
                lineSteps.append(marker.size() - std::min(marker.size(), MarkdownMarkers::indentText.size()), padStep);
                lineSteps.append(innerSteps);
                lead.append(marker).append(MarkdownMarkers::expandedSteps(innerSteps));
                rest = rest.substr(inner + innerSteps.size());
                hasMarker = true;
            }
            // A code block stands as it is, after the list item marker that may begin its line.
            const std::size_t code = rest.find(codeMark);
            std::string text;
            if (code != std::string_view::npos)
                text = std::string(rest.substr(0, code))
                           .append(rest.substr(code + 1, rest.find(codeMark, code + 1) - code - 1));
            else
                text = purify ? TextProcessor::plainText(rest) : std::string(rest);
            if (hasMarker || !isBlankMarkdown(text)) {
                if (block.empty())
                    firstSteps = lineSteps;
                else
                    block.push_back('\n');
                block.append(lead).append(text);
                blockLastSteps = lineSteps;
            }
            lineBegin = lineEnd + 1;
        }
        if (!block.empty()) {
            if (!out.empty())
                out.append("\n").append(separatorLine(lastSteps, firstSteps)).append("\n");
            out.append(block);
            lastSteps = blockLastSteps;
        }
        begin = end + 1;
    }
    return out;
}

}  // namespace

std::string TextProcessor::htmlToMarkdown(std::string_view html)
{
    return joinedBlocks(
        Arranger(Utf8::isValid(html) ? std::string(html) : Utf8::sanitized(html)).run().markdown, false);
}

std::string TextProcessor::smartMarkdown(std::string_view htmlData, std::string_view fallbackText)
{
    if (!Utf8::isValid(htmlData))
        return plainText(fallbackText);
    const Arranged converted = Arranger(extractFragmentHTML(htmlData)).run();
    if (isBlankMarkdown(converted.markdown))
        return plainText(fallbackText);
    // A fragment of images alone gives the copied text, as long as there is one.
    if (!converted.hasWords) {
        std::string plain = plainText(fallbackText);
        if (!plain.empty())
            return plain;
    }
    return joinedBlocks(converted.markdown, true);
}

}  // namespace clipmara
