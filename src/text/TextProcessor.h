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

// The text that clipboard HTML shows, for a copy that carries no plain text: the copied fragment
// with each block, row and line break ending a line, cells apart by tabs, white space shown as
// HTML shows it, code kept as it stands, references decoded, and nothing of what shows nothing
// (style, script, template, noscript, head). Ill-formed UTF-8 is read with U+FFFD.
std::string htmlToPlainText(std::string_view htmlData);

// The part of clipboard HTML that holds the copied fragment: by the offset header, the
// StartFragment/EndFragment comments, the body, or else the whole text.
std::string extractFragmentHTML(std::string_view html);

// Links, bold, italic, lists, line breaks, paragraphs, headings, tables and code rewritten as
// Markdown; block elements such as div end a line; elements that show nothing left out; every
// other tag dropped, character references decoded, text that Markdown would read as markup
// escaped. Headings, paragraphs, lists, tables and code blocks stand apart with empty lines.
std::string htmlToMarkdown(std::string_view html);

// The eight fixed references and numeric ones (&#65; &#x41;), read once from left to right;
// anything else stays as written.
std::string decodeHTMLEntities(std::string_view text);

}  // namespace clipmara::TextProcessor
