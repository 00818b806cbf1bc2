#pragma once

#include <string>
#include <string_view>

// The Markdown is arranged with marker bytes that never occur in UTF-8, so that the final
// plain-text pass can run on each block and line on its own and leave the structure alone.
namespace clipmara::MarkdownMarkers {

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

}  // namespace clipmara::MarkdownMarkers
