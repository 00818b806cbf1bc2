#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Code blocks: the "pre" elements, whose content no rule and no purification may touch.
namespace clipmara::CodeBlocks {

struct Read {
    std::string code;
    std::size_t end;  // after the end tag, or the end of the text when there is none
};

// The content of the "pre" element whose start tag ends at `from`, up to its end tag: tags
// removed, references decoded. Every line stays a line, also where it is written as a block
// element or a "br" inside (chat programs write code lines so); elements that show nothing are
// left out. As in HTML, a line break right after the start tag is not part of the content.
Read read(std::string_view html, std::size_t from);

// The fence for one code text: longer than any run of backticks inside, at least three.
std::string fenced(std::string_view code);

}  // namespace clipmara::CodeBlocks
