#pragma once

#include "platform/Regex.h"

#include <array>
#include <string>
#include <string_view>

// The rewriting rules of TextProcessor::htmlToMarkdown, in the order they are applied.
//
// Each rule is written as one linear scan that gives exactly what its ICU regular expression
// gives (the expressions are listed below and the tests and fuzz target hold the scans to them),
// with one difference: tag names are compared in ASCII only, as HTML does, where ICU's case
// folding would also take "ſ" or the "ﬅ" ligature for letters of "strong". The expressions
// themselves go quadratic on unclosed tags and long runs of white space.
namespace clipmara::MarkdownRules {

// A byte that never occurs in UTF-8: marks where a heading block begins and ends, so the
// separation survives the final plain-text pass.
inline constexpr char blockBreak = '\xFF';

std::string links(std::string_view text);
std::string bold(std::string_view text);
std::string italic(std::string_view text);
std::string listItemStarts(std::string_view text);
std::string listItemEnds(std::string_view text);
std::string lineBreaks(std::string_view text);
std::string paragraphStarts(std::string_view text);
std::string paragraphEnds(std::string_view text);
// "<hN …>title</hN>" → "#…# title", wrapped in `separator` on both sides.
std::string headings(std::string_view text, int level, std::string_view separator);
std::string remainingTags(std::string_view text);

// Every rule, headings through blockBreak, then references decoded. The input must be UTF-8.
std::string convert(std::string_view html);

struct RegexForm {
    std::string_view pattern;
    RegexOptions options;
    std::string_view replacement;
    std::string (*scan)(std::string_view);
};

// Headings without the separation, as the expression writes them.
template <int Level>
std::string plainHeadings(std::string_view text) { return headings(text, Level, ""); }

inline constexpr std::array<RegexForm, 15> regexForms{{
    {R"re(<a\s+[^>]*href\s*=\s*"([^"]*)"[^>]*>\s*(.*?)\s*</a\s*>)re", RegexOptions::caseInsensitiveDotAll, "[$2]($1)", links},
    {R"re(<(strong|b)\s*>\s*(.*?)\s*</(strong|b)\s*>)re", RegexOptions::caseInsensitiveDotAll, "**$2**", bold},
    {R"re(<(em|i)\s*>\s*(.*?)\s*</(em|i)\s*>)re", RegexOptions::caseInsensitiveDotAll, "*$2*", italic},
    {R"re(<li\s*>\s*)re", RegexOptions::caseInsensitive, "- ", listItemStarts},
    {R"re(\s*</li\s*>)re", RegexOptions::caseInsensitive, "\n", listItemEnds},
    {R"re(<br\s*/?\s*>)re", RegexOptions::caseInsensitive, "\n", lineBreaks},
    {R"re(<p[^>]*>\s*)re", RegexOptions::caseInsensitive, "", paragraphStarts},
    {R"re(\s*</p\s*>)re", RegexOptions::caseInsensitive, "\n\n", paragraphEnds},
    {R"re(<h1[^>]*>\s*(.*?)\s*</h1\s*>)re", RegexOptions::caseInsensitiveDotAll, "# $1", plainHeadings<1>},
    {R"re(<h2[^>]*>\s*(.*?)\s*</h2\s*>)re", RegexOptions::caseInsensitiveDotAll, "## $1", plainHeadings<2>},
    {R"re(<h3[^>]*>\s*(.*?)\s*</h3\s*>)re", RegexOptions::caseInsensitiveDotAll, "### $1", plainHeadings<3>},
    {R"re(<h4[^>]*>\s*(.*?)\s*</h4\s*>)re", RegexOptions::caseInsensitiveDotAll, "#### $1", plainHeadings<4>},
    {R"re(<h5[^>]*>\s*(.*?)\s*</h5\s*>)re", RegexOptions::caseInsensitiveDotAll, "##### $1", plainHeadings<5>},
    {R"re(<h6[^>]*>\s*(.*?)\s*</h6\s*>)re", RegexOptions::caseInsensitiveDotAll, "###### $1", plainHeadings<6>},
    {R"re(<[^>]+>)re", RegexOptions::none, "", remainingTags},
}};

}  // namespace clipmara::MarkdownRules
