#pragma once

#include <string>
#include <string_view>

// The steps of TextProcessor::plainText, one pass each. Each gives exactly what its regular
// expression (noted beside it) gives with ICU, in a single linear scan; the tests hold them to that.
namespace clipmara::PlainTextSteps {

// Each step works in place: every one of them only drops characters.

// White space and line breaks removed from both ends.
void trim(std::string& text);
// "\r\n", then any other "\r", turned into "\n".
void unifyLineBreaks(std::string& text);
// Runs of three or more "\n" made two: what replacing "\n\n\n" by "\n\n" until none is left gives.
void limitBlankLines(std::string& text);
// One pass of "([CJK])\s+([CJK])" → "$1$2"; whether anything matched.
bool joinCJK(std::string& text);
// " {2,}" → " ".
void collapseSpaces(std::string& text);
// Every line stripped of white space (not line breaks) at both ends.
void trimLines(std::string& text);

// The ten code-point ranges of Chinese, Japanese and Korean characters and punctuation.
bool isCJK(char32_t c);
// The same class as an ICU pattern, for checking the passes against the regular expression.
inline constexpr std::string_view cjkJoinPattern =
    "([\\u4E00-\\u9FFF\\u3400-\\u4DBF\\uF900-\\uFAFF\\u3040-\\u309F\\u30A0-\\u30FF\\uAC00-\\uD7AF"
    "\\u1100-\\u11FF\\u3130-\\u318F\\u3000-\\u303F\\uFF00-\\uFFEF])\\s+"
    "([\\u4E00-\\u9FFF\\u3400-\\u4DBF\\uF900-\\uFAFF\\u3040-\\u309F\\u30A0-\\u30FF\\uAC00-\\uD7AF"
    "\\u1100-\\u11FF\\u3130-\\u318F\\u3000-\\u303F\\uFF00-\\uFFEF])";

}  // namespace clipmara::PlainTextSteps
