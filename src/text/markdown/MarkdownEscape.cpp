#include "text/markdown/MarkdownEscape.h"

#include "base/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <vector>

namespace clipmara::MarkdownEscape {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isAsciiPunctuation(char32_t c)
{
    return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A "<" that begins an autolink ("<name@example.org>", "<https://…>") or raw HTML (a tag, a
// comment, a declaration): a letter, "/", "!" or "?" follows, and a ">" later (`lastClose`: the
// last one in the text). A "<" that ends the text may begin one with what follows.
bool opensAngle(std::string_view text, std::size_t at, std::size_t lastClose)
{
    if (at + 1 >= text.size())
        return true;
    const char next = text[at + 1];
    return (isAsciiLetter(next) || next == '/' || next == '!' || next == '?') && lastClose != npos && lastClose > at;
}

// A "&" that begins what reads as a character reference: "&copy;", "&#169;", "&#xA9;"; or one
// the end of the text may cut short.
bool opensReference(std::string_view text, std::size_t at)
{
    std::size_t p = at + 1;
    bool (*isPart)(char) = [](char c) { return isAsciiLetter(c) || isDigit(c); };
    std::size_t longest = 32;
    if (p < text.size() && text[p] == '#') {
        ++p;
        isPart = isDigit;
        longest = 7;
        if (p < text.size() && (text[p] == 'x' || text[p] == 'X')) {
            ++p;
            isPart = isHexDigit;
            longest = 6;
        }
    } else if (p < text.size() && !isAsciiLetter(text[p])) {
        return false;
    }
    const std::size_t begin = p;
    while (p < text.size() && p - begin < longest && isPart(text[p]))
        ++p;
    if (p == text.size())
        return true;
    return p > begin && text[p] == ';';
}
bool isMarkerByte(unsigned char c)
{
    return c >= 0xF5;
}

// What a byte asks of the scan; plain bytes need nothing.
enum class Need : unsigned char { nothing, always, delimiterRun, backslash, pipe, newline, angle, ampersand };

struct SpecialByte {
    char byte;
    Need need;
};

// The characters CommonMark and GFM may read as inline markup.
constexpr std::array<SpecialByte, 11> specialBytes{{
    {'`', Need::always},
    {'[', Need::always},
    {']', Need::always},
    {'*', Need::delimiterRun},
    {'_', Need::delimiterRun},
    {'~', Need::delimiterRun},
    {'\\', Need::backslash},
    {'|', Need::pipe},
    {'\n', Need::newline},
    {'<', Need::angle},
    {'&', Need::ampersand},
}};

constexpr std::array<Need, 256> needs = [] {
    std::array<Need, 256> table{};
    for (const SpecialByte& special : specialBytes)
        table[static_cast<unsigned char>(special.byte)] = special.need;
    return table;
}();

char32_t characterBefore(std::string_view text, std::size_t at, char32_t before)
{
    if (at == 0)
        return before;
    if (isMarkerByte(static_cast<unsigned char>(text[at - 1])))
        return U' ';
    return Utf8::decode(text, Utf8::previousStart(text, at)).codePoint;
}

bool isSpaceOrEnd(std::string_view text, std::size_t at)
{
    return at >= text.size() || text[at] == ' ' || text[at] == '\t' || text[at] == '\n';
}

// The rest of the line holds only this character and spaces.
bool lineIsOnly(std::string_view text, std::size_t at, char c)
{
    for (; at < text.size() && text[at] != '\n'; ++at) {
        if (text[at] != c && text[at] != ' ' && text[at] != '\t')
            return false;
    }
    return true;
}

// Where a backslash goes so that the line starting at `at` starts no block: the offset of the
// character to escape, or npos. Runs of "*", "_" and "~" are left to `forceRun`.
std::size_t blockStartEscape(std::string_view text, std::size_t at, bool& forceRun)
{
    const char c = text[at];
    switch (c) {
    case '#': {
        std::size_t end = at;
        while (end < text.size() && text[end] == '#')
            ++end;
        return end - at <= 6 && isSpaceOrEnd(text, end) ? at : npos;
    }
    case '>':
        return at;
    case '<':
        // An HTML block begins with "<div", "<!--", "<?" and the like, with no ">" needed.
        return opensAngle(text, at, text.size()) ? at : npos;
    case '-':
    case '+':
        return isSpaceOrEnd(text, at + 1) || lineIsOnly(text, at, c) ? at : npos;
    case '=':
        return lineIsOnly(text, at, c) ? at : npos;
    case '*':
    case '_':
    case '~': {
        std::size_t end = at;
        while (end < text.size() && text[end] == c)
            ++end;
        forceRun = isSpaceOrEnd(text, end) || end - at >= 3 || lineIsOnly(text, at, c);
        return npos;
    }
    default:
        break;
    }
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end]) && end - at < 10)
        ++end;
    if (end > at && end - at <= 9 && end < text.size() && (text[end] == '.' || text[end] == ')') &&
        isSpaceOrEnd(text, end + 1))
        return end;
    return npos;
}

// Whether a run of "*", "_" or "~" between these characters may open or close emphasis or
// strikethrough, by CommonMark's flanking rules.
bool runIsMarkup(char c, char32_t before, char32_t after)
{
    const bool spaceBefore = isSpace(before);
    const bool spaceAfter = isSpace(after);
    const bool punctuationBefore = isPunctuation(before);
    const bool punctuationAfter = isPunctuation(after);
    const bool leftFlanking = !spaceAfter && (!punctuationAfter || spaceBefore || punctuationBefore);
    const bool rightFlanking = !spaceBefore && (!punctuationBefore || spaceAfter || punctuationAfter);
    if (c != '_')
        return leftFlanking || rightFlanking;
    // An underscore inside a word opens and closes nothing.
    return (leftFlanking && (!rightFlanking || punctuationBefore)) ||
        (rightFlanking && (!leftFlanking || punctuationAfter));
}

}  // namespace

bool isSpace(char32_t c)
{
    return c == 0 || Utf8::isWhiteSpaceOrLineBreak(c);
}

bool isPunctuation(char32_t c)
{
    return c < 0x80 ? isAsciiPunctuation(c) : u_ispunct(static_cast<UChar32>(c));
}

char32_t lastCharacter(std::string_view written)
{
    return characterBefore(written, written.size(), U' ');
}

void appendText(std::string& out, std::string_view text, bool& lineStart, bool inTable)
{
    const char32_t before = lastCharacter(out);
    const std::size_t lastClose = text.rfind('>');
    std::size_t copied = 0;
    std::size_t at = 0;
    const auto escapeAt = [&](std::size_t offset) {
        out.append(text.substr(copied, offset - copied));
        out.push_back('\\');
        copied = offset;
    };
    while (at < text.size()) {
        bool forceRun = false;
        if (lineStart) {
            const char c = text[at];
            if (c == ' ' || c == '\t') {
                ++at;
                continue;
            }
            lineStart = false;
            const std::size_t escaped = blockStartEscape(text, at, forceRun);
            if (escaped != npos) {
                escapeAt(escaped);
                at = escaped + 1;
                continue;
            }
        } else {
            while (at < text.size() && needs[static_cast<unsigned char>(text[at])] == Need::nothing)
                ++at;
            if (at == text.size())
                break;
        }
        const char c = text[at];
        switch (needs[static_cast<unsigned char>(c)]) {
        case Need::nothing:
            ++at;
            break;
        case Need::always:
            escapeAt(at);
            ++at;
            break;
        case Need::backslash:
            if (at + 1 >= text.size() || isAsciiPunctuation(static_cast<unsigned char>(text[at + 1])))
                escapeAt(at);
            ++at;
            break;
        case Need::pipe:
            if (inTable)
                escapeAt(at);
            ++at;
            break;
        case Need::newline:
            lineStart = !inTable;
            ++at;
            break;
        case Need::angle:
            if (opensAngle(text, at, lastClose))
                escapeAt(at);
            ++at;
            break;
        case Need::ampersand:
            if (opensReference(text, at))
                escapeAt(at);
            ++at;
            break;
        case Need::delimiterRun: {
            std::size_t end = at;
            while (end < text.size() && text[end] == c)
                ++end;
            // What follows the text is not known yet: read as punctuation, which escapes more.
            const char32_t after = end < text.size() ? Utf8::decode(text, end).codePoint : U'!';
            if (forceRun || runIsMarkup(c, characterBefore(text, at, before), after)) {
                out.append(text.substr(copied, at - copied));
                for (std::size_t i = at; i < end; ++i) {
                    out.push_back('\\');
                    out.push_back(c);
                }
                copied = end;
            }
            at = end;
            break;
        }
        }
    }
    out.append(text.substr(copied));
}

std::string codeSpan(std::string_view code, bool inTable)
{
    std::string content;
    content.reserve(code.size());
    bool space = false;
    for (char c : code) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            space = !content.empty();
            continue;
        }
        if (space)
            content.push_back(' ');
        space = false;
        if (c == '|' && inTable)
            content.push_back('\\');
        content.push_back(c);
    }
    if (content.empty())
        return content;
    // The fence is a run of backticks that does not occur inside.
    std::vector<bool> runs;
    for (std::size_t at = content.find('`'); at != npos;) {
        const std::size_t end = std::min(content.find_first_not_of('`', at), content.size());
        if (runs.size() <= end - at)
            runs.resize(end - at + 1);
        runs[end - at] = true;
        at = content.find('`', end);
    }
    std::size_t length = 1;
    while (length < runs.size() && runs[length])
        ++length;
    const std::string fence(length, '`');
    const bool padded = content.front() == '`' || content.back() == '`';
    std::string span = fence;
    if (padded)
        span.push_back(' ');
    span.append(content);
    if (padded)
        span.push_back(' ');
    span.append(fence);
    return span;
}

std::string destination(std::string_view url)
{
    std::string kept;
    int depth = 0;
    bool balanced = true;
    bool bracketed = false;
    for (char c : url) {
        if (c == '\n' || c == '\r' || c == '\t')
            continue;  // browsers drop these from links too
        if (c == ' ' || c == '<' || c == '>' || static_cast<unsigned char>(c) < 0x20)
            bracketed = true;
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        balanced = balanced && depth >= 0;
        kept.push_back(c);
    }
    bracketed = bracketed || !balanced || depth != 0;
    // A backslash before punctuation would be read as an escape; a reference would be decoded even
    // after one, so its "&" is written as a reference.
    std::string out = bracketed ? "<" : "";
    for (std::size_t at = 0; at < kept.size(); ++at) {
        const char c = kept[at];
        if (c == '&' && opensReference(kept, at)) {
            out.append("&amp;");
            continue;
        }
        const bool backslashRead = c == '\\' &&
            (bracketed || at + 1 == kept.size() || isAsciiPunctuation(static_cast<unsigned char>(kept[at + 1])));
        if (backslashRead || (bracketed && (c == '<' || c == '>')))
            out.push_back('\\');
        out.push_back(c);
    }
    if (bracketed)
        out.push_back('>');
    return out;
}

std::string title(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '&' && opensReference(text, at)) {
            out.append("&amp;");
            continue;
        }
        if (c == '"' || c == '\\')
            out.push_back('\\');
        out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    }
    out.push_back('"');
    return out;
}

}  // namespace clipmara::MarkdownEscape
