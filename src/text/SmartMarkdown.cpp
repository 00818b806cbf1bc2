#include "text/MarkdownBlocks.h"
#include "text/MarkdownRules.h"
#include "text/TextProcessor.h"
#include "platform/Utf8.h"

#include <algorithm>

namespace clipmara {

namespace {

using MarkdownBlocks::blockBreak;
using MarkdownBlocks::codeMark;
using MarkdownBlocks::indentStep;
using MarkdownBlocks::lineBreak;

constexpr std::string_view blockSeparator = "\n\n";

bool isMarker(char c) { return c == blockBreak || c == lineBreak || c == indentStep; }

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

// One line of a block purified on its own, behind its list indentation; empty if nothing is left.
std::string purifiedLine(std::string_view line)
{
    std::size_t steps = 0;
    while (steps < line.size() && line[steps] == indentStep)
        ++steps;
    std::string text = TextProcessor::plainText(line.substr(steps));
    if (text.empty() || steps == 0)
        return text;
    std::string indented;
    indented.reserve(steps * MarkdownBlocks::indentText.size() + text.size());
    for (std::size_t i = 0; i < steps; ++i)
        indented.append(MarkdownBlocks::indentText);
    return indented + text;
}

// Each block, and each line the structure made, purified on its own, so that the plain-text pass
// can neither join two blocks (it joins CJK characters across blank lines) nor undo the list
// indentation; code blocks are left as they are, empty blocks and lines dropped.
std::string purifiedBlocks(std::string_view markdown)
{
    std::string out;
    std::size_t begin = 0;
    while (begin <= markdown.size()) {
        std::size_t end = std::min(markdown.find(blockBreak, begin), markdown.size());
        std::string block;
        if (begin < markdown.size() && markdown[begin] == codeMark) {
            const std::size_t codeEnd = markdown.find(codeMark, begin + 1);
            block = markdown.substr(begin + 1, codeEnd - begin - 1);
            end = std::min(markdown.find(blockBreak, codeEnd), markdown.size());
        } else {
            std::size_t lineBegin = begin;
            while (lineBegin <= end) {
                const std::size_t lineEnd = std::min(markdown.find(lineBreak, lineBegin), end);
                const std::string line = purifiedLine(markdown.substr(lineBegin, lineEnd - lineBegin));
                if (!line.empty()) {
                    if (!block.empty())
                        block.push_back('\n');
                    block.append(line);
                }
                lineBegin = lineEnd + 1;
            }
        }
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
    bool inCode = false;
    for (char c : markdown) {
        if (c == codeMark) {
            inCode = !inCode;
        } else if (inCode || !isMarker(c)) {
            out.push_back(c);
        } else if (c == indentStep) {
            out.append(MarkdownBlocks::indentText);
        } else {
            // Blocks stand apart with an empty line between them, lines on lines of their own.
            const std::string_view separator = c == blockBreak ? blockSeparator : "\n";
            while (!out.empty() && !out.ends_with(separator))
                out.push_back('\n');
        }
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
