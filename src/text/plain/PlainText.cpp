#include "text/plain/PlainTextSteps.h"
#include "text/TextProcessor.h"
#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace clipmara {

namespace PlainTextSteps {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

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

// Rewrites a text in place, for steps that only ever drop characters: what is kept moves down
// over what was dropped, so no step allocates.
class Compactor {
public:
    explicit Compactor(std::string& text) : text(text) { }

    // Keeps everything from the last position up to `end`.
    void keep(std::size_t end)
    {
        if (written != copied && end > copied)
            std::memmove(text.data() + written, text.data() + copied, end - copied);
        written += end - copied;
        copied = end;
    }
    // Drops everything from the last position up to `end`.
    void skip(std::size_t end) { copied = end; }
    // Writes a character in place of dropped ones (at least one must have been dropped since).
    void put(char c) { text[written++] = c; }
    void finish()
    {
        keep(text.size());
        text.resize(written);
    }

private:
    std::string& text;
    std::size_t written = 0;
    std::size_t copied = 0;
};

}  // namespace

bool isCJK(char32_t c)
{
    for (const Range& range : cjkRanges) {
        if (c >= range.first && c <= range.last)
            return true;
    }
    return false;
}

namespace {

struct Span {
    std::size_t begin;
    std::size_t end;
};

// The part of text[begin, end) without the characters `isSpace` accepts at either end.
Span trimmedSpan(std::string_view text, Span span, bool (*isSpace)(char32_t))
{
    while (span.begin < span.end) {
        const auto decoded = Utf8::decode(text, span.begin);
        if (!isSpace(decoded.codePoint))
            break;
        span.begin += decoded.length;
    }
    while (span.end > span.begin) {
        const std::size_t start = Utf8::previousStart(text, span.end, span.begin);
        if (!isSpace(Utf8::decode(text, start).codePoint))
            break;
        span.end = start;
    }
    return span;
}

}  // namespace

void trim(std::string& text)
{
    const Span kept = trimmedSpan(text, {0, text.size()}, Utf8::isWhiteSpaceOrLineBreak);
    text.erase(kept.end);
    text.erase(0, kept.begin);
}

void unifyLineBreaks(std::string& text)
{
    Compactor compactor(text);
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 1)) {
        compactor.keep(at);
        compactor.put('\n');
        compactor.skip(at + 1 < text.size() && text[at + 1] == '\n' ? at + 2 : at + 1);
    }
    compactor.finish();
}

namespace {

// Every run of the character longer than `longest` cut to `longest`.
void shortenRuns(std::string& text, char c, std::size_t longest)
{
    const std::string tooLong(longest + 1, c);
    Compactor compactor(text);
    for (std::size_t at = text.find(tooLong); at != std::string::npos;) {
        compactor.keep(at + longest);
        const std::size_t runEnd = std::min(text.find_first_not_of(c, at), text.size());
        compactor.skip(runEnd);
        at = text.find(tooLong, runEnd);
    }
    compactor.finish();
}

}  // namespace

void limitBlankLines(std::string& text)
{
    shortenRuns(text, '\n', 2);
}

namespace {

// Lead bytes of the characters \s matches (U+0009–U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000–U+205F, U+3000): any other byte cannot start white space.
bool mayStartPatternSpace(unsigned char byte)
{
    return (byte >= 0x09 && byte <= 0x0D) || byte == 0x20 || byte == 0xC2 || byte == 0xE1 || byte == 0xE2 ||
        byte == 0xE3;
}

}  // namespace

// How the regular expression matches at a CJK character: \s+ is greedy, so it takes the whole
// run of white space when a CJK character follows it; otherwise it gives back until the next
// character is an ideographic space, which is both \s and CJK.
bool joinCJK(std::string& text)
{
    Compactor compactor(text);
    bool changed = false;
    std::size_t at = 0;
    while (at < text.size()) {
        // Every CJK character takes three bytes, lead byte 0xE1–0xEF.
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0xE1 || lead > 0xEF) {
            ++at;
            continue;
        }
        const Utf8::Decoded first = Utf8::decode(text, at);
        const std::size_t afterFirst = at + first.length;
        if (afterFirst >= text.size() || !mayStartPatternSpace(static_cast<unsigned char>(text[afterFirst])) ||
            !isCJK(first.codePoint)) {
            at = afterFirst;
            continue;
        }
        std::size_t runEnd = afterFirst;
        std::size_t lastInnerIdeographicSpace = std::string::npos;
        while (runEnd < text.size()) {
            const Utf8::Decoded next = Utf8::decode(text, runEnd);
            if (!Utf8::isPatternSpace(next.codePoint))
                break;
            if (runEnd > afterFirst && next.codePoint == ideographicSpace)
                lastInnerIdeographicSpace = runEnd;
            runEnd += next.length;
        }
        std::size_t second = lastInnerIdeographicSpace;
        if (runEnd > afterFirst && runEnd < text.size() && isCJK(Utf8::decode(text, runEnd).codePoint))
            second = runEnd;
        if (second == std::string::npos) {
            at = afterFirst;
            continue;
        }
        compactor.keep(afterFirst);
        compactor.skip(second);
        at = second + Utf8::decode(text, second).length;
        changed = true;
    }
    compactor.finish();
    return changed;
}

void collapseSpaces(std::string& text)
{
    shortenRuns(text, ' ', 1);
}

void trimLines(std::string& text)
{
    Compactor compactor(text);
    std::size_t lineStart = 0;
    while (true) {
        const std::size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const Span kept = trimmedSpan(text, {lineStart, lineEnd}, Utf8::isWhiteSpace);
        compactor.skip(kept.begin);
        compactor.keep(kept.end);
        compactor.skip(lineEnd);
        if (lineEnd == text.size())
            break;
        compactor.keep(lineEnd + 1);  // the line feed
        lineStart = lineEnd + 1;
    }
    compactor.finish();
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
    std::string text = Utf8::isValid(input) ? std::string(input) : Utf8::sanitized(input);
    trim(text);
    unifyLineBreaks(text);
    limitBlankLines(text);
    for (int pass = 0; pass < cjkPassLimit; ++pass) {
        if (!joinCJK(text))
            break;
    }
    collapseSpaces(text);
    trimLines(text);
    return text;
}

}  // namespace clipmara
