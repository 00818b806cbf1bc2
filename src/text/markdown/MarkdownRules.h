#pragma once

#include "text/html/HtmlTag.h"
#include "text/markdown/MarkdownInline.h"

#include <string_view>
#include <vector>

// What each HTML element does in the Markdown: one rule an element, with its behaviour at its
// start tag and at its end tag. Elements without a rule are inline elements that give nothing but
// their text.
namespace clipmara {

class Arranger;

namespace MarkdownRules {

// How an element takes part in the one pass over the tags.
enum class Flow {
    block,  // begins and ends lines; inside a table, a space in the cell
    lineBreak,  // a block without content or style, which inline code reads as a space
    tablePart,  // handled by the table wherever it stands
    inlineSpan,  // its text, with the emphasis it gives by its name and style
    empty,  // no content and no end tag
    code,  // a code block: its content is read as it stands, up to its end tag
    hidden,  // shows nothing: its content is passed over up to its end tag
};

// The emphasis an inline element gives by its name.
enum class Look { none, bold, italic, strike, link, code };

// How a block bears on the lists made of Word's list paragraphs.
enum class WordList {
    ends,
    keeps,
    mayBeItem,  // the start tag may be such a paragraph, and ends the lists when it is not
};

struct TagView {
    const HtmlTag::Tag& tag;
    std::string_view text;  // from "<" to ">"
    std::string_view style;  // the style attribute of a start tag, as written
};

using Handler = void (Arranger::*)(const TagView&);

struct Rule {
    std::string_view name;
    Flow flow = Flow::inlineSpan;
    Handler open = nullptr;
    Handler close = nullptr;
    Look look = Look::none;
    WordList word = WordList::ends;
    std::string_view endsBefore = {};  // a hidden element also ends before this start tag
};

const Rule& ruleFor(std::string_view name);

// The emphasis an element gives by its rule and its style attribute, and the link it makes.
MarkdownInline::Emphasis emphasisOf(const Rule& rule, std::string_view tagText, std::string_view style);

// Where a hidden element ends. An element that nothing ends hides nothing (a fragment cut short
// loses no text); each such search runs once, so that the pass stays linear.
class HiddenEnds {
public:
    // Where the text goes on after the element whose start tag is `tag`, or npos.
    std::size_t after(std::string_view text, const HtmlTag::Tag& tag, const Rule& rule);

private:
    std::vector<std::string_view> unclosed;
};

}  // namespace MarkdownRules
}  // namespace clipmara
