#pragma once

#include <string>
#include <string_view>
#include <vector>

// Code blocks: the "pre" elements, whose content no rule and no purification may touch.
namespace clipmara::CodeBlocks {

struct Cut {
    std::string text;  // each "pre" element replaced by one codeMark
    std::vector<std::string> codes;  // their contents in order: tags removed, references decoded
};

// The "pre" elements taken out before any other rule.
Cut cut(std::string_view html);

// The fence for one code text: longer than any run of backticks inside, at least three.
std::string fenced(std::string_view code);

}  // namespace clipmara::CodeBlocks
