/*
 * Cleans text in a fixed chain of small passes, each returning a new string for the next.
 * Ill-formed UTF-8 is replaced first, since several passes step through the text by decoded
 * character. Then come the outer trim, the line breaks and the limit on their runs, the joining of
 * CJK characters split by white space, which is repeated until nothing changes or the pass limit
 * is reached, and last the collapsing of spaces and the trimming of lines. The passes keep no
 * state between calls.
 */
#include "text/PlainTextSteps.h"
#include "text/TextProcessor.h"
#include "text/Utf8.h"

#include <array>
#include <utility>

namespace clipmara {

namespace PlainTextSteps {

namespace {

// Both ends belong to the range.
struct Range {
    char32_t first;
    char32_t last;
};

// The same ten ranges are spelled out in cjkJoinPattern in the header, so a change here has to be
// made there as well. Their order does not matter to isCJK.
constexpr std::array<Range, 10> cjkRanges{{
    {0x4E00, 0x9FFF},  // CJK Unified Ideographs
    {0x3400, 0x4DBF},  // CJK Unified Ideographs Extension A
    {0xF900, 0xFAFF},  // CJK Compatibility Ideographs
    {0x3040, 0x309F},  // Hiragana
    {0x30A0, 0x30FF},  // Katakana
    {0xAC00, 0xD7AF},  // Hangul Syllables
    {0x1100, 0x11FF},  // Hangul Jamo
    {0x3130, 0x318F},  // Hangul Compatibility Jamo
    {0x3000, 0x303F},  // CJK Symbols and Punctuation
    {0xFF00, 0xFFEF},  // Halfwidth and Fullwidth Forms
}};

constexpr char32_t ideographicSpace = 0x3000;

}  // namespace

bool isCJK(char32_t c)
{
    for (const Range& range : cjkRanges) {
        if (c >= range.first && c <= range.last)
            return true;
    }
    return false;
}

std::string trimmed(std::string_view text)
{
    // Works by character, not by byte, because white space outside ASCII takes several bytes. Text
    // made only of white space moves begin to the end, the second loop does not run, and the
    // result is empty.
    std::size_t begin = 0;
    while (begin < text.size()) {
        const auto decoded = Utf8::decode(text, begin);
        if (!Utf8::isWhiteSpaceOrLineBreak(decoded.codePoint))
            break;
        begin += decoded.length;
    }
    std::size_t end = text.size();
    while (end > begin) {
        const std::size_t start = Utf8::previousStart(text, end, begin);
        if (!Utf8::isWhiteSpaceOrLineBreak(Utf8::decode(text, start).codePoint))
            break;
        end = start;
    }
    return std::string(text.substr(begin, end - begin));
}

std::string unifiedLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out.push_back(text[i]);
            continue;
        }
        out.push_back('\n');
        // The "\n" of a pair is skipped because its break has already been written: "\r\n" gives
        // one break, "\r\r\n" gives two.
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
    }
    return out;
}

std::string limitedBlankLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t run = 0;
    for (char c : text) {
        // Counts "\n" only, so "\r" must have been converted before. Any other character, even a
        // space, starts the count again. Of four breaks in a row the first two are written and the
        // others dropped.
        run = c == '\n' ? run + 1 : 0;
        if (run <= 2)
            out.push_back(c);
    }
    return out;
}

// How the regular expression matches at a CJK character: \s+ is greedy, so it takes the whole
// run of white space when a CJK character follows it; otherwise it gives back until the next
// character is an ideographic space, which is both \s and CJK.
std::string joinedCJK(std::string_view text, bool& changed)
{
    changed = false;
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {  // no CJK character is ASCII
            out.push_back(text[at++]);
            continue;
        }
        const Utf8::Decoded first = Utf8::decode(text, at);
        if (!isCJK(first.codePoint)) {
            out.append(text.substr(at, first.length));
            at += first.length;
            continue;
        }
        // Measures the white space behind the CJK character; runEnd ends up at the first character
        // that is not white space, or at the end of the text.
        std::size_t runEnd = at + first.length;
        std::size_t lastInnerIdeographicSpace = std::string_view::npos;
        bool inRun = false;
        while (runEnd < text.size()) {
            const Utf8::Decoded next = Utf8::decode(text, runEnd);
            if (!Utf8::isPatternSpace(next.codePoint))
                break;
            // The pattern needs at least one white space character before its second CJK
            // character, so an ideographic space that opens the run does not count.
            if (inRun && next.codePoint == ideographicSpace)
                lastInnerIdeographicSpace = runEnd;
            inRun = true;
            runEnd += next.length;
        }
        std::size_t second = std::string_view::npos;
        // With a CJK character behind the run, the whole run goes. Otherwise the last ideographic
        // space in it, if there is one, acts as the second character: after a CJK character, a
        // space, U+3000 and "a", only the plain space is removed.
        if (inRun && runEnd < text.size() && isCJK(Utf8::decode(text, runEnd).codePoint))
            second = runEnd;
        else
            second = lastInnerIdeographicSpace;
        out.append(text.substr(at, first.length));
        if (second == std::string_view::npos) {
            // No match: only the first character is consumed, and the white space behind it is
            // copied by the next rounds.
            at += first.length;
            continue;
        }
        const std::size_t secondLength = Utf8::decode(text, second).length;
        out.append(text.substr(second, secondLength));
        // The second character is used up by the match and cannot begin another in this pass. "中 文
        // 字" therefore becomes "中文 字" first and "中文字" only in the next pass.
        at = second + secondLength;
        changed = true;
    }
    return out;
}

std::string collapsedSpaces(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Looks back in the input, not the output, so the first space of a run is kept and the
        // others go. Tabs and other white space are not affected.
        if (text[i] == ' ' && i > 0 && text[i - 1] == ' ')
            continue;
        out.push_back(text[i]);
    }
    return out;
}

std::string trimmedLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t lineStart = 0;
    while (true) {
        std::size_t lineEnd = text.find('\n', lineStart);
        // The last line has no "\n" behind it, so none is written for it and the number of line
        // breaks stays the same. Empty text passes through the loop once and gives an empty
        // result.
        const bool last = lineEnd == std::string_view::npos;
        if (last)
            lineEnd = text.size();
        std::size_t begin = lineStart;
        while (begin < lineEnd) {
            const auto decoded = Utf8::decode(text, begin);
            // Uses the class without line breaks, unlike trimmed, since the lines have already
            // been split at "\n".
            if (!Utf8::isWhiteSpace(decoded.codePoint))
                break;
            begin += decoded.length;
        }
        std::size_t end = lineEnd;
        while (end > begin) {
            const std::size_t start = Utf8::previousStart(text, end, begin);
            if (!Utf8::isWhiteSpace(Utf8::decode(text, start).codePoint))
                break;
            end = start;
        }
        out.append(text.substr(begin, end - begin));
        if (last)
            break;
        out.push_back('\n');
        lineStart = lineEnd + 1;
    }
    return out;
}

}  // namespace PlainTextSteps

namespace {

// Two passes join any run of CJK characters split by white space; the bound only stops texts
// that keep changing.
constexpr int cjkPassLimit = 10;

}  // namespace

std::string TextProcessor::plainText(std::string_view input)
{
    using namespace PlainTextSteps;
    const std::string wellFormed = Utf8::isValid(input) ? std::string(input) : Utf8::sanitized(input);
    std::string text = limitedBlankLines(unifiedLineBreaks(trimmed(wellFormed)));
    for (int pass = 0; pass < cjkPassLimit; ++pass) {
        bool changed = false;
        std::string joined = joinedCJK(text, changed);
        // A pass that matched nothing returned the same text, so further passes would not change
        // it either.
        if (!changed)
            break;
        text = std::move(joined);
    }
    // Lines are trimmed after the collapsing, which may leave one space at either end of a line.
    return trimmedLines(collapsedSpaces(text));
}

}  // namespace clipmara
