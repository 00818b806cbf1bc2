#pragma once

#include <string>
#include <string_view>

namespace clipmara::TextProcessor {

// Clean plain text: line breaks normalised, blank lines limited, white space between Chinese,
// Japanese and Korean characters removed, runs of spaces collapsed, every line trimmed.
// Ill-formed UTF-8 is read with U+FFFD in place of the bad bytes.
std::string plainText(std::string_view text);

// The text to put on the clipboard for a copy with an HTML flavour: the copied fragment as
// Markdown, or the purified plain text when the HTML is no UTF-8 or gives nothing.
std::string smartMarkdown(std::string_view htmlData, std::string_view fallbackText);

// The part of clipboard HTML that holds the copied fragment: by the offset header, the
// StartFragment/EndFragment comments, the body, or else the whole text.
std::string extractFragmentHTML(std::string_view html);

// Links, bold, italic, lists, line breaks, paragraphs, headings, tables and code rewritten as
// Markdown; block elements such as div end a line; every other tag dropped, character references
// decoded. Headings, paragraphs, lists, tables and code blocks stand apart with empty lines.
std::string htmlToMarkdown(std::string_view html);

// The eight fixed references and numeric ones (&#65; &#x41;), read once from left to right;
// anything else stays as written.
std::string decodeHTMLEntities(std::string_view text);

}  // namespace clipmara::TextProcessor
