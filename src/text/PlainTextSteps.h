#pragma once

#include <string>
#include <string_view>

// The steps of TextProcessor::plainText, one pass each. Each gives exactly what its regular
// expression (noted beside it) gives with ICU, in a single linear scan; the tests hold them to that.
namespace clipmara::PlainTextSteps {

// White space and line breaks removed from both ends.
std::string trimmed(std::string_view text);
// "\r\n", then any other "\r", turned into "\n".
std::string unifiedLineBreaks(std::string_view text);
// Runs of three or more "\n" made two: what replacing "\n\n\n" by "\n\n" until none is left gives.
std::string limitedBlankLines(std::string_view text);
// One pass of "([CJK])\s+([CJK])" → "$1$2"; `changed` tells whether anything matched.
std::string joinedCJK(std::string_view text, bool& changed);
// " {2,}" → " ".
std::string collapsedSpaces(std::string_view text);
// Every line stripped of white space (not line breaks) at both ends.
std::string trimmedLines(std::string_view text);

// The ten code-point ranges of Chinese, Japanese and Korean characters and punctuation.
bool isCJK(char32_t c);
// The same class as an ICU pattern, for checking the passes against the regular expression.
inline constexpr std::string_view cjkJoinPattern =
    "([\\u4E00-\\u9FFF\\u3400-\\u4DBF\\uF900-\\uFAFF\\u3040-\\u309F\\u30A0-\\u30FF\\uAC00-\\uD7AF"
    "\\u1100-\\u11FF\\u3130-\\u318F\\u3000-\\u303F\\uFF00-\\uFFEF])\\s+"
    "([\\u4E00-\\u9FFF\\u3400-\\u4DBF\\uF900-\\uFAFF\\u3040-\\u309F\\u30A0-\\u30FF\\uAC00-\\uD7AF"
    "\\u1100-\\u11FF\\u3130-\\u318F\\u3000-\\u303F\\uFF00-\\uFFEF])";

}  // namespace clipmara::PlainTextSteps
