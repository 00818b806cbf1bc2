#pragma once

#include <string>
#include <string_view>
#include <vector>

// The structure of htmlToMarkdown: paragraphs, headings, lists, quotes, tables, line-making
// containers and code blocks, with the inline formatting of MarkdownInline, in one pass over the
// tags.
//
// The arrangement is written with marker bytes that never occur in UTF-8, so that the final
// plain-text pass can run on each block and line on its own and leave the structure alone.
namespace clipmara::MarkdownBlocks {

// An empty line: between paragraphs, headings, lists, tables and code.
inline constexpr char blockBreak = '\xFF';
// A line of its own (a list item, a table row, the end of a div).
inline constexpr char lineBreak = '\xFE';
// Wraps a fenced code block, which no later pass may touch.
inline constexpr char codeMark = '\xFD';
// One step of list indentation at the start of a line.
inline constexpr char indentStep = '\xFC';
inline constexpr std::string_view indentText = "    ";
// One level of quotation at the start of a line.
inline constexpr char quoteStep = '\xFB';
inline constexpr std::string_view quoteText = "> ";
// One more space of indentation, after the indentStep of a list whose item marker ("100. ") is
// wider than indentText: the lines of such an item are indented to its content.
inline constexpr char padStep = '\xFA';

// The text that prefix steps stand for.
std::string expandedSteps(std::string_view steps);

struct CutCode {
    std::string text;  // each "pre" element replaced by one codeMark
    std::vector<std::string> codes;  // their contents in order: tags removed, references decoded
};

// The "pre" elements taken out before any other rule, so that no rule and no purification
// touches their content.
CutCode cutCodeBlocks(std::string_view html);

struct Arranged {
    std::string markdown;
    bool hasWords;  // false when nothing but images (or nothing) was written
};

// Code blocks cut out, then everything arranged with the marker bytes. The input must be UTF-8.
Arranged convert(std::string_view html);

// The fence for one code text: longer than any run of backticks inside, at least three.
std::string fenced(std::string_view code);

// The remaining tags turned into markers and Markdown structure, text decoded, each codeMark
// replaced by its code: codeMark, the fenced block, codeMark.
Arranged arrange(std::string_view text, const std::vector<std::string>& codes);

}  // namespace clipmara::MarkdownBlocks
