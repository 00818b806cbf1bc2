#include "text/markdown/MarkdownRules.h"

#include "text/TextProcessor.h"
#include "text/html/CssEmphasis.h"
#include "text/markdown/Arranger.h"

#include <algorithm>
#include <array>
#include <vector>

namespace clipmara::MarkdownRules {

namespace {

using A = Arranger;

// Blocks that only end a line, inside a list item a line of the item.
constexpr Rule line(std::string_view name)
{
    return {name, Flow::block, &A::breakLine, &A::breakLine};
}
constexpr Rule heading(std::string_view name)
{
    return {name, Flow::block, &A::openHeading, &A::closeHeading};
}
constexpr Rule span(std::string_view name, Look look)
{
    return {name, Flow::inlineSpan, nullptr, nullptr, look};
}
constexpr Rule empty(std::string_view name, Handler open = nullptr)
{
    return {name, Flow::empty, open};
}
constexpr Rule hidden(std::string_view name)
{
    return {name, Flow::hidden};
}

constexpr std::array rules{
    // Blocks.
    Rule{"p", Flow::block, &A::paragraph, &A::paragraph, Look::none, WordList::mayBeItem},
    Rule{"br", Flow::lineBreak, &A::lineBreak, &A::lineBreak, Look::none, WordList::keeps},
    heading("h1"),
    heading("h2"),
    heading("h3"),
    heading("h4"),
    heading("h5"),
    heading("h6"),
    Rule{"ul", Flow::block, &A::openList, &A::closeList},
    Rule{"ol", Flow::block, &A::openList, &A::closeList},
    Rule{"li", Flow::block, &A::openItem, &A::closeItem},
    Rule{"blockquote", Flow::block, &A::openQuote, &A::closeQuote},
    line("div"),
    line("section"),
    line("article"),
    line("header"),
    line("footer"),
    line("figure"),
    line("figcaption"),
    line("dl"),
    line("dt"),
    line("dd"),
    line("main"),
    line("nav"),
    line("aside"),
    Rule{"pre", Flow::code, &A::codeBlock},
    // Tables.
    Rule{"table", Flow::tablePart, &A::openTable, &A::closeTable},
    Rule{"tr", Flow::tablePart, &A::row, &A::row},
    Rule{"td", Flow::tablePart, &A::cell, &A::cell},
    Rule{"th", Flow::tablePart, &A::cell, &A::cell},
    // Inline formatting.
    span("a", Look::link),
    span("b", Look::bold),
    span("strong", Look::bold),
    span("em", Look::italic),
    span("i", Look::italic),
    span("cite", Look::italic),
    span("var", Look::italic),
    span("dfn", Look::italic),
    span("del", Look::strike),
    span("s", Look::strike),
    span("strike", Look::strike),
    span("code", Look::code),
    span("kbd", Look::code),
    span("samp", Look::code),
    span("tt", Look::code),
    Rule{"sub", Flow::inlineSpan, &A::openScript},
    Rule{"sup", Flow::inlineSpan, &A::openScript},
    // Elements without content or end tag.
    empty("img", &A::image),
    empty("input", &A::checkbox),
    empty("hr"),
    empty("meta"),
    empty("link"),
    empty("col"),
    empty("wbr"),
    empty("area"),
    empty("base"),
    empty("source"),
    empty("track"),
    empty("embed"),
    // Elements that show nothing, wherever they stand: style sheets and scripts (notebooks put
    // them inline), templates, what shows only without scripts, and the head of a page.
    hidden("style"),
    hidden("script"),
    hidden("template"),
    hidden("noscript"),
    hidden("title"),
    Rule{"head", Flow::hidden, nullptr, nullptr, Look::none, WordList::ends, "body"},
};

static_assert(std::all_of(rules.begin(), rules.end(),
                  [](const Rule& rule) { return rule.name[0] >= 'a' && rule.name[0] <= 'z'; }),
    "rules are found by the first letter of their names");

// The defaults make it an inline span without handlers or look. It has static storage, so ruleFor
// can return a reference to it.
constexpr Rule unknown{};

}  // namespace

const Rule& ruleFor(std::string_view name)
{
    // The rules by the first letter of their names, so that a tag looks at a few.
    static const auto byLetter = [] {
        // Pointers suffice because the table lives as long as the program. "hr" lands in bucket 7,
        // beside the headings, "header", "hidden" entries such as "head", and no others.
        std::array<std::vector<const Rule*>, 26> letters;
        for (const Rule& rule : rules)
            letters[static_cast<std::size_t>(rule.name[0] - 'a')].push_back(&rule);
        return letters;
    }();
    // Must come before the lookup, whose index is valid only for 'a' to 'z'.
    if (name.empty() || name[0] < 'a' || name[0] > 'z')
        return unknown;
    for (const Rule* rule : byLetter[static_cast<std::size_t>(name[0] - 'a')]) {
        if (rule->name == name)
            return *rule;
    }
    return unknown;
}

// Look::code sets nothing here; only bold, italic, strike and link become emphasis.
MarkdownInline::Emphasis emphasisOf(const Rule& rule, std::string_view tagText, std::string_view style)
{
    MarkdownInline::Emphasis emphasis;
    if (rule.look == Look::bold)
        emphasis.bold = true;
    if (rule.look == Look::italic)
        emphasis.italic = true;
    emphasis.strike = rule.look == Look::strike;
    if (!style.empty()) {
        const CssEmphasis::Emphasis css = CssEmphasis::fromStyle(style);
        // A value from the style wins even when it is false, which makes Styles::open switch off
        // bold inherited from outer elements. Without one, the element's own value stays.
        emphasis.bold = css.bold ? css.bold : emphasis.bold;
        emphasis.italic = css.italic ? css.italic : emphasis.italic;
        // Strike can only be added: a style cannot take it from a "del".
        emphasis.strike = emphasis.strike || css.strike;
    }
    // Only a double-quoted href makes a link.
    if (rule.look == Look::link) {
        // Entities are decoded first, so "?a=1&amp;b=2" is kept as "?a=1&b=2". Without an href,
        // Styles::open leaves the surrounding link in force.
        if (const auto href = HtmlTag::attribute(tagText, "href"); href && href->quote == '"')
            emphasis.href = TextProcessor::decodeHTMLEntities(href->value);
    }
    return emphasis;
}

std::size_t HiddenEnds::after(std::string_view text, const HtmlTag::Tag& tag, const Rule& rule)
{
    constexpr std::size_t npos = std::string_view::npos;
    // A search that failed from an earlier tag would fail from here too, since less text remains.
    if (std::find(unclosed.begin(), unclosed.end(), rule.name) != unclosed.end())
        return npos;
    const std::size_t end = HtmlTag::findEnd(text, tag.end, rule.name, rule.endsBefore);
    if (end == npos) {
        // The view points into the rule table, so it outlives the text.
        unclosed.push_back(rule.name);
        return npos;
    }
    // In "<head>x<body>" the end found is 7 and the next character is "b", so 7 is returned and
    // the body tag is still seen.
    if (text[end + 1] != '/')
        return end;  // the start tag that ends it is read as usual
    return text.find('>', end) + 1;
}

}  // namespace clipmara::MarkdownRules
