/*
 * Turns a fixed set of HTML tags into Markdown by running one pass after another over the whole
 * string, each pass taking the text that the one before returned. The passes share a driver that
 * walks the "<" characters, asks a callback whether its rule matches there, and puts the
 * replacement between stretches of unchanged input. Callbacks work with byte offsets into the
 * input of their own pass and can end the walk once no later match is possible. The pass that
 * deletes leftover tags has to follow the ones that give tags a meaning, and character references
 * are decoded last.
 */
#include "text/MarkdownRules.h"

#include "text/TextProcessor.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace clipmara::MarkdownRules {

namespace {

constexpr std::size_t npos = std::string_view::npos;

using Utf8::skipPatternSpaces;
using Utf8::startsWithNoCase;

// An offset at or past the end answers false, so callers can look ahead with at + 1 and the like
// without a check of their own.
bool charAt(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }

// Where a rule's match begins and ends, and what replaces it.
struct Replacement {
    // May lie before the "<" that was asked about, but not before input already copied, or the
    // length computed in rewriteTags would wrap around.
    std::size_t begin;
    // Has to lie past the "<" that was asked about: the search resumes here and would otherwise
    // find the same tag again.
    std::size_t end;
    std::string text;
};

// "</" name \s* ">" at the offset, for any of the names; the end of the tag, or npos.
std::size_t closingTagEnd(std::string_view text, std::size_t at, std::initializer_list<std::string_view> names)
{
    if (!charAt(text, at, '<') || !charAt(text, at + 1, '/'))
        return npos;
    for (std::string_view name : names) {
        if (!startsWithNoCase(text, at + 2, name))
            continue;
        const std::size_t end = skipPatternSpaces(text, at + 2 + name.size());
        // The first name that fits decides. For "</body>" and the name "b" the next character is
        // "o", so the answer is npos and later names are not tried. This works as long as no name
        // in a list is the beginning of a later one.
        return charAt(text, end, '>') ? end + 1 : npos;
    }
    return npos;
}

// The first closing tag at or after the offset: its start and end.
std::optional<std::pair<std::size_t, std::size_t>> findClosingTag(std::string_view text, std::size_t from,
    std::initializer_list<std::string_view> names)
{
    // Closing tags of other names are passed over: in "x</i></b>", a search for "b" from 0 rejects
    // offset 1 and answers with 5 and 9.
    for (std::size_t at = text.find("</", from); at != npos; at = text.find("</", at + 1)) {
        const std::size_t end = closingTagEnd(text, at, names);
        if (end != npos)
            return std::pair(at, end);
    }
    return std::nullopt;
}

// The shape "<open>\s*(.*?)\s*</close\s*>": where the lazy group ends for the first closing tag.
struct Element {
    // Offsets into the whole text, not into the element. For "<b> hi </b>" they are 4, 6 and 11,
    // the last being just past the closing ">".
    std::size_t contentBegin;
    std::size_t contentEnd;
    std::size_t end;
};

std::optional<Element> elementAfter(std::string_view text, std::size_t openingEnd, std::initializer_list<std::string_view> closingNames)
{
    const std::size_t contentBegin = skipPatternSpaces(text, openingEnd);
    const auto closing = findClosingTag(text, contentBegin, closingNames);
    if (!closing)
        return std::nullopt;
    // contentBegin is the limit for trimming backwards, so an element without content cannot end
    // before it begins.
    const std::size_t contentEnd = Utf8::patternSpacesBefore(text, closing->first, contentBegin);
    return Element{contentBegin, contentEnd, closing->second};
}

// Runs a rule over the text: `matchAt` is asked at every "<" from left to right and answers with
// a replacement, nothing, or stop (no match can begin at or after this point).
enum class Stop { no, yes };

// Input is copied lazily: `copied` is how much of it has been dealt with, and nothing is written
// until a match or the end. For bold on "a<b>x</b>c" the match appends "a" and "**x**", sets
// `copied` to 9, and the last append adds "c". The walk resumes behind a match, so tags inside a
// replaced element are not offered to the same rule again.
template <typename MatchAt>
std::string rewriteTags(std::string_view text, MatchAt matchAt)
{
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    std::size_t at = text.find('<');
    while (at != npos) {
        Stop stop = Stop::no;
        std::optional<Replacement> replacement = matchAt(text, at, copied, stop);
        // Stop takes precedence over a returned replacement, which would be lost. The rest of the
        // input is still copied after the loop.
        if (stop == Stop::yes)
            break;
        if (!replacement) {
            at = text.find('<', at + 1);
            continue;
        }
        out.append(text.substr(copied, replacement->begin - copied));
        out.append(replacement->text);
        copied = replacement->end;
        at = text.find('<', copied);
    }
    out.append(text.substr(copied));
    return out;
}

// "<(name1|name2)\s*>\s*(.*?)\s*</(name1|name2)\s*>" → prefix + content + suffix.
std::string pairedElements(std::string_view text, std::initializer_list<std::string_view> names, std::string_view marker)
{
    // Either name may close the element, so "<strong>x</b>" becomes "**x**". The first closing tag
    // counts, not the nesting: "<b>a<b>c</b>d</b>" gives "**a<b>c**d</b>", and remainingTags later
    // drops the tags left over.
    return rewriteTags(text, [&](std::string_view t, std::size_t at, std::size_t, Stop& stop) -> std::optional<Replacement> {
        for (std::string_view name : names) {
            if (!startsWithNoCase(t, at + 1, name))
                continue;
            const std::size_t openingEnd = skipPatternSpaces(t, at + 1 + name.size());
            // Demanding ">" straight after the name and its white space keeps the name "b" from
            // matching "<br>" or "<body>". An opening tag with attributes is not matched either.
            if (!charAt(t, openingEnd, '>'))
                return std::nullopt;
            const auto element = elementAfter(t, openingEnd + 1, names);
            if (!element) {
                stop = Stop::yes;  // no closing tag anywhere after this one
                return std::nullopt;
            }
            std::string replaced(marker);
            replaced.append(t.substr(element->contentBegin, element->contentEnd - element->contentBegin));
            replaced.append(marker);
            return Replacement{at, element->end, std::move(replaced)};
        }
        return std::nullopt;
    });
}

// "\s*</name\s*>" → replacement: the white space before the closing tag goes with it.
std::string closingTagsWithSpaceBefore(std::string_view text, std::string_view name, std::string_view replacement)
{
    // `copied` limits how far a match reaches back, so white space is not claimed from before the
    // previous match's end. "a </li>  </li>" becomes "a" and two line breaks.
    return rewriteTags(text, [&](std::string_view t, std::size_t at, std::size_t copied, Stop&) -> std::optional<Replacement> {
        const std::size_t end = closingTagEnd(t, at, {name});
        if (end == npos)
            return std::nullopt;
        return Replacement{Utf8::patternSpacesBefore(t, at, copied), end, std::string(replacement)};
    });
}

// Sorted offsets of every place where `found` says a piece begins.
template <typename Found>
std::vector<std::size_t> offsetsWhere(std::string_view text, char first, Found found)
{
    // The search only moves right, so the offsets come out ascending, as the binary searches in
    // links need them.
    std::vector<std::size_t> offsets;
    for (std::size_t at = text.find(first); at != npos; at = text.find(first, at + 1)) {
        if (found(at))
            offsets.push_back(at);
    }
    return offsets;
}

std::optional<std::size_t> firstAtOrAfter(const std::vector<std::size_t>& offsets, std::size_t from)
{
    // With offsets 4 and 9, asking from 5 gives 9, and asking from 10 gives nothing.
    const auto found = std::lower_bound(offsets.begin(), offsets.end(), from);
    return found == offsets.end() ? std::nullopt : std::optional(*found);
}

}  // namespace

// The expression reads: "<a", white space, then within the tag the last "href" that is followed
// by ="value", the rest of the tag, the link text up to the first "</a>". The scan finds the same
// with the offsets of every ">", "href" and "</a>" sorted up front. When no "href" of a tag leads
// to a match, neither does any later "<a" before the same ">": they see a subset of its "href"s.
std::string links(std::string_view text)
{
    if (text.find('<') == npos)
        return std::string(text);
    const auto tagEnds = offsetsWhere(text, '>', [](std::size_t) { return true; });
    const auto hrefs = offsetsWhere(text, 'h', [&](std::size_t at) { return startsWithNoCase(text, at, "href"); });
    const auto hrefsUpper = offsetsWhere(text, 'H', [&](std::size_t at) { return startsWithNoCase(text, at, "href"); });
    std::vector<std::size_t> hrefOffsets;
    // offsetsWhere looks for one exact character, so "h" and "H" were collected apart. Merging
    // keeps the order that upper_bound relies on below.
    std::merge(hrefs.begin(), hrefs.end(), hrefsUpper.begin(), hrefsUpper.end(), std::back_inserter(hrefOffsets));
    // Holds only where closing tags start; the end is worked out again when a link is replaced.
    const auto closings = offsetsWhere(text, '<', [&](std::size_t at) { return closingTagEnd(text, at, {"a"}) != npos; });

    // The ">" of the last tag in which no "href" led to a match. Openings before it are refused
    // without trying the same offsets again.
    std::size_t skipUntil = 0;
    return rewriteTags(text, [&](std::string_view t, std::size_t at, std::size_t, Stop& stop) -> std::optional<Replacement> {
        // White space must follow "<a", which tells it from "<abbr>". The size is checked first so
        // that decode has a byte to read.
        if (at < skipUntil || !startsWithNoCase(t, at + 1, "a") || at + 2 >= t.size()
            || !Utf8::isPatternSpace(Utf8::decode(t, at + 2).codePoint))
            return std::nullopt;
        const auto tagEnd = firstAtOrAfter(tagEnds, at + 2);
        if (!tagEnd) {
            stop = Stop::yes;
            return std::nullopt;
        }
        const std::size_t attributesBegin = skipPatternSpaces(t, at + 2);
        // "href" takes four bytes, so it fits before the ">" only if it starts at tagEnd - 4 or
        // earlier: with tagEnd at 20, offsets up to 16 qualify. The min keeps the unsigned
        // subtraction from wrapping. The loop then walks back from the last candidate, as the
        // greedy part of the expression does.
        auto candidate = std::upper_bound(hrefOffsets.begin(), hrefOffsets.end(), *tagEnd - std::min<std::size_t>(*tagEnd, 4));
        while (candidate != hrefOffsets.begin()) {
            const std::size_t href = *--candidate;
            // Offsets fall from one round to the next, so once one lies before the attributes the
            // remaining ones do too.
            if (href < attributesBegin || href + 4 > *tagEnd)
                break;
            std::size_t p = skipPatternSpaces(t, href + 4);
            if (!charAt(t, p, '='))
                continue;
            p = skipPatternSpaces(t, p + 1);
            if (!charAt(t, p, '"'))
                continue;
            const std::size_t valueBegin = p + 1;
            const std::size_t valueEnd = t.find('"', valueBegin);
            if (valueEnd == npos)
                continue;
            // The value may contain ">", in which case tagEnd lies inside it, so the end of the
            // opening tag is looked up again behind the closing quote. <a href="x>y">t</a> gives
            // "[t](x>y)".
            const auto openingEnd = firstAtOrAfter(tagEnds, valueEnd + 1);
            if (!openingEnd)
                continue;
            const std::size_t contentBegin = skipPatternSpaces(t, *openingEnd + 1);
            const auto closing = firstAtOrAfter(closings, contentBegin);
            if (!closing)
                continue;
            const std::size_t contentEnd = Utf8::patternSpacesBefore(t, *closing, contentBegin);
            std::string replaced = "[";
            replaced.append(t.substr(contentBegin, contentEnd - contentBegin));
            replaced.append("](");
            replaced.append(t.substr(valueBegin, valueEnd - valueBegin));
            replaced.append(")");
            return Replacement{at, closingTagEnd(t, *closing, {"a"}), std::move(replaced)};
        }
        skipUntil = *tagEnd;
        return std::nullopt;
    });
}

// Bold runs before italic on the same text, so "<b><i>x</i></b>" first becomes "**<i>x</i>**" and
// then "***x***".
std::string bold(std::string_view text) { return pairedElements(text, {"strong", "b"}, "**"); }
std::string italic(std::string_view text) { return pairedElements(text, {"em", "i"}, "*"); }

std::string listItemStarts(std::string_view text)
{
    return rewriteTags(text, [](std::string_view t, std::size_t at, std::size_t, Stop&) -> std::optional<Replacement> {
        if (!startsWithNoCase(t, at + 1, "li"))
            return std::nullopt;
        const std::size_t close = skipPatternSpaces(t, at + 3);
        // Without this check "<link>" would pass for a list item, as only the first two letters
        // have been compared.
        if (!charAt(t, close, '>'))
            return std::nullopt;
        // White space behind the tag is dropped too, so that the item's text follows the dash
        // directly even when the HTML puts it on a new line.
        return Replacement{at, skipPatternSpaces(t, close + 1), "- "};
    });
}

std::string listItemEnds(std::string_view text) { return closingTagsWithSpaceBefore(text, "li", "\n"); }

std::string lineBreaks(std::string_view text)
{
    return rewriteTags(text, [](std::string_view t, std::size_t at, std::size_t, Stop&) -> std::optional<Replacement> {
        if (!startsWithNoCase(t, at + 1, "br"))
            return std::nullopt;
        std::size_t p = skipPatternSpaces(t, at + 3);
        // The slash is optional and may have white space on both sides: "<br>", "<br/>" and "<br /
        // >" all match.
        if (charAt(t, p, '/'))
            p = skipPatternSpaces(t, p + 1);
        if (!charAt(t, p, '>'))
            return std::nullopt;
        return Replacement{at, p + 1, "\n"};
    });
}

std::string paragraphStarts(std::string_view text)
{
    return rewriteTags(text, [](std::string_view t, std::size_t at, std::size_t, Stop& stop) -> std::optional<Replacement> {
        if (!startsWithNoCase(t, at + 1, "p"))
            return std::nullopt;
        const std::size_t close = t.find('>', at + 2);
        if (close == npos) {
            stop = Stop::yes;
            return std::nullopt;
        }
        // The opening tag leaves nothing behind; the empty line after a paragraph comes from
        // paragraphEnds.
        return Replacement{at, skipPatternSpaces(t, close + 1), ""};
    });
}

std::string paragraphEnds(std::string_view text) { return closingTagsWithSpaceBefore(text, "p", "\n\n"); }

std::string headings(std::string_view text, int level, std::string_view separator)
{
    // Appended rather than "h" + to_string(): GCC 12 at -O3 reports a false -Wrestrict on that form.
    std::string name = "h";
    // The name must stay two bytes long, because the search for ">" below starts at at + 3.
    // Convert passes levels 1 to 6.
    name += std::to_string(level);
    // The separator goes before the heading and again after its content, so it is set off from
    // both neighbours. Level 2 turns "<h2> Hi </h2>" into separator, "## Hi", separator.
    std::string marker = std::string(separator) + std::string(static_cast<std::size_t>(level), '#') + " ";
    return rewriteTags(text, [&](std::string_view t, std::size_t at, std::size_t, Stop& stop) -> std::optional<Replacement> {
        if (!startsWithNoCase(t, at + 1, name))
            return std::nullopt;
        // Searching for the next ">" lets the opening tag carry attributes, which are dropped with
        // it.
        const std::size_t openingEnd = t.find('>', at + 3);
        const auto element = openingEnd == npos ? std::nullopt : elementAfter(t, openingEnd + 1, {name});
        if (!element) {
            stop = Stop::yes;  // no ">" or no closing tag after this one, so none after later ones
            return std::nullopt;
        }
        std::string replaced = marker;
        replaced.append(t.substr(element->contentBegin, element->contentEnd - element->contentBegin));
        replaced.append(separator);
        return Replacement{at, element->end, std::move(replaced)};
    });
}

std::string remainingTags(std::string_view text)
{
    return rewriteTags(text, [](std::string_view t, std::size_t at, std::size_t, Stop& stop) -> std::optional<Replacement> {
        // A tag needs at least one character between the brackets, so "<>" stays as text.
        if (charAt(t, at + 1, '>'))
            return std::nullopt;
        const std::size_t close = t.find('>', at + 1);
        // A "<" with no ">" after it is kept as text: "a < b" passes unchanged, while "a < b > c"
        // loses everything from "<" to ">".
        if (close == npos) {
            stop = Stop::yes;
            return std::nullopt;
        }
        return Replacement{at, close + 1, ""};
    });
}

std::string convert(std::string_view html)
{
    std::string text = links(html);
    text = bold(text);
    text = italic(text);
    text = listItemStarts(text);
    text = listItemEnds(text);
    text = lineBreaks(text);
    text = paragraphStarts(text);
    text = paragraphEnds(text);
    // Headings are set off with the marker byte instead of line breaks; the callers in
    // TextProcessor split on it or turn it into an empty line.
    const std::string separator(1, blockBreak);
    for (int level = 1; level <= 6; ++level)
        text = headings(text, level, separator);
    text = remainingTags(text);
    // Decoding comes after the last tag rule, so that "&lt;b&gt;" ends up as the visible text
    // "<b>" and is not taken for a tag.
    return TextProcessor::decodeHTMLEntities(text);
}

}  // namespace clipmara::MarkdownRules
