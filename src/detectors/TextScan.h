#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace clipmara {

// Small Unicode-aware scans over UTF-8 text as the detectors need them. Ill-formed bytes read as
// U+FFFD, which is neither white space nor a number.
namespace TextScan {

// Any Unicode number (decimal digits, letter numbers, other numbers such as "½").
bool isNumeric(char32_t c);

// The byte length of the line terminator that ends the text, or 0. ICU's "$" also matches just
// before it.
std::size_t finalLineTerminatorLength(std::string_view text);

// Replaces every occurrence of `from`, left to right.
void replaceAll(std::string& text, std::string_view from, std::string_view to);

// Reads one code point at `offset` and advances past it; U+FFFD for an ill-formed sequence.
char32_t next(std::string_view text, std::size_t& offset);

}  // namespace TextScan

}  // namespace clipmara
