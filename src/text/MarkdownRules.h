#pragma once

#include "platform/Regex.h"

#include <array>
#include <string>
#include <string_view>

// The inline rewriting rules of TextProcessor::htmlToMarkdown, in the order they are applied;
// the block structure follows in MarkdownBlocks.
//
// Each rule is written as one linear scan that gives exactly what its ICU regular expression
// gives (the expressions are listed below and the tests and fuzz target hold the scans to them),
// with one difference: tag names are compared in ASCII only, as HTML does, where ICU's case
// folding would also take "ſ" or the "ﬅ" ligature for letters of "strong". The expressions
// themselves go quadratic on unclosed tags and long runs of white space.
namespace clipmara::MarkdownRules {

std::string links(std::string_view text);
std::string bold(std::string_view text);
std::string italic(std::string_view text);

// Code blocks cut out, the inline rules, then the blocks arranged with the marker bytes of
// MarkdownBlocks. The input must be UTF-8.
std::string convert(std::string_view html);

struct RegexForm {
    std::string_view pattern;
    RegexOptions options;
    std::string_view replacement;
    std::string (*scan)(std::string_view);
};

// White space at the edges of the text stays outside the markers (groups 2 and 4 of the links,
// 2 and 4 of bold and italic).
inline constexpr std::array<RegexForm, 3> regexForms{{
    {R"re(<a\s+[^>]*href\s*=\s*"([^"]*)"[^>]*>(\s*)(.*?)(\s*)</a\s*>)re", RegexOptions::caseInsensitiveDotAll, "$2[$3]($1)$4", links},
    {R"re(<(strong|b)\s*>(\s*)(.*?)(\s*)</(strong|b)\s*>)re", RegexOptions::caseInsensitiveDotAll, "$2**$3**$4", bold},
    {R"re(<(em|i)\s*>(\s*)(.*?)(\s*)</(em|i)\s*>)re", RegexOptions::caseInsensitiveDotAll, "$2*$3*$4", italic},
}};

}  // namespace clipmara::MarkdownRules
