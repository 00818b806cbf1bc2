#pragma once

#include <string>
#include <string_view>

// Text written into Markdown so that it reads as it was written: a backslash only where CommonMark
// or GFM would take a character as markup, so that "5 * 3", "file_name" and links stay readable.
namespace clipmara::MarkdownEscape {

// Unicode white space, and punctuation as CommonMark's flanking rules count it.
bool isSpace(char32_t c);
bool isPunctuation(char32_t c);

// The last character of what is written so far; a line start or a marker byte counts as a space.
char32_t lastCharacter(std::string_view written);

// Appends the text. `lineStart`: the text begins a line (after any prefix), where "#", ">", "-",
// "+", "1." and the like start blocks; it is updated to whether the next text still would.
// `inTable`: "|" would end the cell.
void appendText(std::string& out, std::string_view text, bool& lineStart, bool inTable);

// A code span for the text (white space runs made one space, which HTML shows anyway); empty when
// the text is blank. Its content is never escaped, except "|" inside a table.
std::string codeSpan(std::string_view code, bool inTable);

// A link or image destination, in angle brackets when it holds spaces or unbalanced parentheses.
std::string destination(std::string_view url);
// A link title in double quotes.
std::string title(std::string_view text);

}  // namespace clipmara::MarkdownEscape
