#include "text/markdown/MarkdownInline.h"

#include "text/markdown/MarkdownEscape.h"
#include "base/Utf8.h"

#include <algorithm>

namespace clipmara::MarkdownInline {

namespace {

struct MarkerText {
    std::string_view open;
    std::string_view close;
};

constexpr std::array<MarkerText, effectCount> markerTexts{{{"[", "]("}, {"**", "**"}, {"*", "*"}, {"~~", "~~"}}};

bool isWordCharacter(char32_t c)
{
    return !MarkdownEscape::isSpace(c) && !MarkdownEscape::isPunctuation(c);
}

}  // namespace

void Styles::open(std::string_view name, const Emphasis& emphasis)
{
    // Deeper elements go unrecorded: their closing tags then end outer ones, which only hostile
    // input notices, and memory stays bounded.
    if (frames.size() >= maxDepth)
        return;
    Style style = current();
    const std::size_t since = frames.size() + 1;
    const auto apply = [&](Effect effect, std::optional<bool> on) {
        if (on)
            style.since[effect] = *on ? (style.since[effect] ? style.since[effect] : since) : 0;
    };
    apply(bold, emphasis.bold);
    apply(italic, emphasis.italic);
    if (emphasis.strike)
        apply(strike, true);
    if (emphasis.href) {
        style.since[link] = since;
        style.linkFrame = frames.size();
    }
    frames.push_back(Frame{std::string(name), style, nextSerial++, emphasis.href.value_or(std::string())});
    ++openCount[frames.back().name];
}

void Styles::close(std::string_view name)
{
    if (!isOpen(name))
        return;
    while (!frames.empty()) {
        const bool found = frames.back().name == name;
        --openCount[frames.back().name];
        frames.pop_back();
        if (found)
            return;
    }
}

bool Styles::isOpen(std::string_view name) const
{
    const auto found = openCount.find(name);
    return found != openCount.end() && found->second > 0;
}

std::optional<std::size_t> Styles::innermost(std::string_view name) const
{
    if (!isOpen(name))
        return std::nullopt;
    for (std::size_t depth = frames.size(); depth-- > 0;) {
        if (frames[depth].name == name)
            return depth;
    }
    return std::nullopt;
}

const Style& Styles::current() const
{
    static const Style none;
    return frames.empty() ? none : frames.back().style;
}

const Style& Styles::outside(std::size_t depth) const
{
    static const Style none;
    return depth == 0 || depth > frames.size() ? none : frames[depth - 1].style;
}

// Line breaks of the source included: a browser shows them as a space.
void Writer::space(std::string_view whitespace)
{
    if (!whitespace.empty())
        pending = " ";
}

std::vector<Writer::Marker>& Writer::desired(const Styles& styles, const Style& style, bool boldIsInherent)
{
    std::vector<Marker>& wanted = scratch;
    wanted.clear();
    for (std::size_t effect = 0; effect < effectCount; ++effect) {
        if (style.since[effect] == 0 || (effect == bold && boldIsInherent))
            continue;
        Marker marker{static_cast<Effect>(effect), 0, 0, {}, style.since[effect]};  // `after` holds the order for now
        if (effect == link) {
            marker.serial = styles.serialOf(style.linkFrame);
            marker.frame = style.linkFrame;
        }
        wanted.push_back(std::move(marker));
    }
    // Markers already open stay first, in their order, so that they need not close and open
    // again; nesting order does not change what a reader sees. New ones follow from the outside in.
    const auto writtenAt = [&](const Marker& marker) {
        const auto found = std::find_if(written.begin(), written.end(),
            [&](const Marker& open) { return open.effect == marker.effect && open.serial == marker.serial; });
        return static_cast<std::size_t>(found - written.begin());
    };
    std::stable_sort(wanted.begin(), wanted.end(), [&](const Marker& a, const Marker& b) {
        return std::pair(writtenAt(a), a.after) < std::pair(writtenAt(b), b.after);
    });
    return wanted;
}

// Closes what is written but no longer wanted. A closing marker after punctuation and before a
// letter would not close in CommonMark ("**Note:**Back"), so it goes before that punctuation.
std::size_t Writer::closeDown(std::string& sink, const std::vector<Marker>& wanted, char32_t next)
{
    std::size_t common = 0;
    while (common < written.size() && common < wanted.size() && written[common].effect == wanted[common].effect &&
        written[common].serial == wanted[common].serial)
        ++common;
    if (common == written.size())
        return common;
    std::string closers;
    for (std::size_t i = written.size(); i-- > common;) {
        closers.append(markerTexts[written[i].effect].close);
        if (written[i].effect == link)
            closers.append(MarkdownEscape::destination(written[i].href)).push_back(')');
    }
    std::size_t at = sink.size();
    // A link closes anywhere; punctuation moved out of it would leave its text.
    const bool closesLink = std::any_of(written.begin() + static_cast<std::ptrdiff_t>(common), written.end(),
        [](const Marker& marker) { return marker.effect == link; });
    if (pending.empty() && isWordCharacter(next) && !closesLink) {
        const std::size_t floor = written.back().after;
        std::size_t p = sink.size();
        while (p > floor) {
            const std::size_t previous = Utf8::previousStart(sink, p, floor);
            if (!MarkdownEscape::isPunctuation(Utf8::decode(sink, previous).codePoint))
                break;
            p = previous;
        }
        if (p > floor)
            at = p;
        else if (endTagEnd == sink.size() && endTagEnd > 0)
            at = endTagBegin;
    }
    sink.insert(at, closers);
    written.resize(common);
    return common;
}

void Writer::flushSpace(std::string& sink, bool& lineStart)
{
    if (!pending.empty() && !lineStart)
        sink.append(pending);
    pending.clear();
}

void Writer::openFrom(std::string& sink, const Styles& styles, std::vector<Marker>& wanted, std::size_t from)
{
    for (std::size_t i = from; i < wanted.size(); ++i) {
        if (wanted[i].effect == link)
            wanted[i].href = styles.hrefOf(wanted[i].frame);
        // "!" before a link would make it an image.
        if (wanted[i].effect == link && sink.ends_with('!'))
            sink.insert(sink.size() - 1, "\\");
        sink.append(markerTexts[wanted[i].effect].open);
        wanted[i].after = sink.size();
        written.push_back(std::move(wanted[i]));
    }
}

void Writer::closeAll(std::string& sink)
{
    std::vector<Marker> none;
    pending.clear();
    closeDown(sink, none, U' ');
    endTagEnd = 0;
}

void Writer::text(std::string& sink, std::string_view text, const Styles& styles, const Style& style,
    bool boldIsInherent, bool& lineStart, bool inTable)
{
    std::vector<Marker>& wanted = desired(styles, style, boldIsInherent);
    const char32_t first = Utf8::decode(text, 0).codePoint;
    const std::size_t common = closeDown(sink, wanted, first);
    flushSpace(sink, lineStart);
    if (common < wanted.size() && MarkdownEscape::isPunctuation(first) &&
        isWordCharacter(MarkdownEscape::lastCharacter(sink))) {
        // A link opens anywhere, and emphasis right after its "[" opens before punctuation too: a
        // link that begins here goes first, so that the punctuation stays inside it ("[\[1\]](…)").
        std::stable_partition(wanted.begin() + static_cast<std::ptrdiff_t>(common), wanted.end(),
            [](const Marker& marker) { return marker.effect == link; });
    }
    if (common < wanted.size() && wanted[common].effect != link && MarkdownEscape::isPunctuation(first) &&
        isWordCharacter(MarkdownEscape::lastCharacter(sink))) {
        // An opening marker between a letter and punctuation would not open: the punctuation
        // goes before it.
        std::size_t end = 0;
        while (end < text.size() && MarkdownEscape::isPunctuation(Utf8::decode(text, end).codePoint))
            end += Utf8::decode(text, end).length;
        if (end < text.size()) {
            MarkdownEscape::appendText(sink, text.substr(0, end), lineStart, inTable);
            text.remove_prefix(end);
        }
    }
    if (common < wanted.size())
        lineStart = false;
    openFrom(sink, styles, wanted, common);
    MarkdownEscape::appendText(sink, text, lineStart, inTable);
}

void Writer::atom(std::string& sink, std::string_view markdown, const Styles& styles, const Style& style,
    bool boldIsInherent, bool& lineStart, bool endTag)
{
    std::vector<Marker>& wanted = desired(styles, style, boldIsInherent);
    const std::size_t common = closeDown(sink, wanted, Utf8::decode(markdown, 0).codePoint);
    flushSpace(sink, lineStart);
    openFrom(sink, styles, wanted, common);
    endTagBegin = sink.size();
    sink.append(markdown);
    endTagEnd = endTag ? sink.size() : 0;
    // A closing marker moved back over punctuation never goes into the atom ("<sup>…</sup>", "![…](…)").
    for (Marker& marker : written)
        marker.after = sink.size();
    lineStart = false;
}

}  // namespace clipmara::MarkdownInline
