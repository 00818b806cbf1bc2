#include "text/MarkdownBlocks.h"

#include "text/CssEmphasis.h"
#include "text/HtmlTag.h"
#include "text/MarkdownEscape.h"
#include "text/MarkdownInline.h"
#include "text/TextProcessor.h"
#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace clipmara::MarkdownBlocks {

namespace {

using HtmlTag::Tag;
using HtmlTag::tagAt;

constexpr std::size_t npos = std::string_view::npos;
// Deeper lists and quotes keep this prefix, so that output stays linear in the input.
constexpr std::size_t maxPrefixSteps = 8;

// "<[^>]+>" removed: "<>" stays, and so does everything from a "<" without a later ">".
std::string withoutTags(std::string_view text)
{
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = text.find('<'); at != npos; at = text.find('<', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == '>')
            continue;
        const std::size_t close = text.find('>', at + 1);
        if (close == npos)
            break;
        out.append(text.substr(copied, at - copied));
        copied = close + 1;
        at = close;
    }
    out.append(text.substr(copied));
    return out;
}

enum class Kind {
    paragraph, lineBreak, heading, unorderedList, orderedList, listItem, table, row, cell, line, quote,
    link, bold, italic, strike, code, image, empty, other
};

struct NamedKind {
    std::string_view name;
    Kind kind;
};

constexpr std::array<NamedKind, 56> kinds{{
    // Elements whose start and end begin a new line.
    {"p", Kind::paragraph}, {"br", Kind::lineBreak},
    {"h1", Kind::heading}, {"h2", Kind::heading}, {"h3", Kind::heading},
    {"h4", Kind::heading}, {"h5", Kind::heading}, {"h6", Kind::heading},
    {"ul", Kind::unorderedList}, {"ol", Kind::orderedList}, {"li", Kind::listItem},
    {"table", Kind::table}, {"tr", Kind::row}, {"td", Kind::cell}, {"th", Kind::cell},
    {"blockquote", Kind::quote},
    {"div", Kind::line}, {"section", Kind::line}, {"article", Kind::line}, {"header", Kind::line},
    {"footer", Kind::line}, {"figure", Kind::line}, {"figcaption", Kind::line}, {"dl", Kind::line},
    {"dt", Kind::line}, {"dd", Kind::line}, {"main", Kind::line}, {"nav", Kind::line}, {"aside", Kind::line},
    // Inline formatting.
    {"a", Kind::link}, {"b", Kind::bold}, {"strong", Kind::bold}, {"em", Kind::italic}, {"i", Kind::italic},
    {"cite", Kind::italic}, {"var", Kind::italic}, {"dfn", Kind::italic},
    {"del", Kind::strike}, {"s", Kind::strike}, {"strike", Kind::strike},
    {"code", Kind::code}, {"kbd", Kind::code}, {"samp", Kind::code}, {"tt", Kind::code},
    {"img", Kind::image},
    // Elements without content or end tag.
    {"hr", Kind::empty}, {"meta", Kind::empty}, {"link", Kind::empty}, {"col", Kind::empty},
    {"input", Kind::empty}, {"wbr", Kind::empty}, {"area", Kind::empty}, {"base", Kind::empty},
    {"source", Kind::empty}, {"track", Kind::empty}, {"embed", Kind::empty},
}};

Kind kindOf(std::string_view name)
{
    if (name.empty())
        return Kind::other;
    const auto found = std::find_if(kinds.begin(), kinds.end(),
        [&](const NamedKind& k) { return k.name.size() == name.size() && k.name[0] == name[0] && k.name == name; });
    return found == kinds.end() ? Kind::other : found->kind;
}

bool isStructure(Kind kind) { return kind <= Kind::quote; }

bool isBlank(std::string_view text)
{
    return Utf8::trim(text, [](char32_t c) { return Utf8::isPatternSpace(c); }).empty();
}

bool isSpaceCharacter(char32_t c) { return Utf8::isPatternSpace(c); }

// A decoded attribute value.
std::optional<std::string> attributeText(std::string_view tagText, std::string_view name)
{
    const auto found = HtmlTag::attribute(tagText, name);
    if (!found)
        return std::nullopt;
    return TextProcessor::decodeHTMLEntities(found->value);
}

// Word writes list items as paragraphs styled "mso-list:l0 level2 lfo1", their bullet or number
// in a span styled "mso-list:Ignore": the level of such a paragraph, or 0.
std::size_t wordListLevel(std::string_view style)
{
    const std::size_t list = style.find("mso-list:");
    if (list == npos)
        return 0;
    const std::size_t level = style.find("level", list);
    if (level == npos)
        return 0;
    std::size_t number = 0;
    for (std::size_t at = level + 5; at < style.size() && style[at] >= '0' && style[at] <= '9' && number < 100; ++at)
        number = number * 10 + static_cast<std::size_t>(style[at] - '0');
    return number;
}

bool isWordListMarker(std::string_view style) { return style.find("mso-list:Ignore") != npos; }

// "1." "a)" "iv." number items; "·", "o", "§" are bullets.
bool isNumberMarker(std::string_view marker)
{
    const std::string_view trimmed = Utf8::trim(marker, [](char32_t c) { return Utf8::isPatternSpace(c); });
    return trimmed.size() >= 2 && (trimmed.back() == '.' || trimmed.back() == ')')
        && std::all_of(trimmed.begin(), trimmed.end() - 1, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

struct List {
    bool ordered;
    int count = 0;
    bool itemOpen = false;
    // "*" and ")" in place of "-" and ".": a list right after another of its kind would
    // otherwise continue it.
    bool otherDelimiter = false;
};

struct Table {
    std::vector<std::vector<std::string>> rows;
    bool rowOpen = false;
    bool cellOpen = false;
    std::string loose;  // text outside the cells, such as a caption
};

// The one pass over the tags: lists and quotes on a stack of line prefixes, inline elements on the
// stack of MarkdownInline, the outermost table buffered row by row (a table inside a cell is
// flattened into the cell), everything written with the marker bytes.
class Arranger {
public:
    Arranger(std::string_view text, const std::vector<std::string>& codes) : text(text), codes(codes) { findHeadingEnds(); }

    Arranged run()
    {
        std::size_t copied = 0;
        for (std::size_t at = text.find('<'); at != npos;) {
            if (at + 1 < text.size() && text[at + 1] == '>') {
                at = text.find('<', at + 1);
                continue;
            }
            const auto tag = tagAt(text, at);
            if (!tag)
                break;
            const std::string_view piece = text.substr(copied, at - copied);
            copied = tag->end;
            if (tag->name.empty()) {
                pending.append(piece);  // a comment: the text around it is one text
            } else {
                takeText(piece);
                handleTag(*tag);
            }
            at = text.find('<', copied);
        }
        takeText(text.substr(copied));
        endCode();
        writer.closeAll(sink());
        endHeadingLine();
        if (table)
            finishTable();
        return Arranged{std::move(out), hasWords};
    }

private:
    std::string_view text;
    const std::vector<std::string>& codes;
    std::size_t nextCode = 0;
    std::string out;
    std::string pending;  // raw text since the last tag
    std::vector<List> lists;
    std::string prefix;  // indentStep and quoteStep for the lists and quotes around the current line
    std::optional<Table> table;
    int tableDepth = 0;
    int headingLevel = 0;
    bool lineHasText = false;  // the current list line holds text
    bool needPrefix = false;  // a line began that has not had its prefix yet
    bool lineStart = true;  // nothing visible on the current line yet
    // Where the next text of the item goes: on the same line, on a line of its own, or after an
    // empty line (which alone ends a paragraph or a nested list in Markdown).
    enum class Continuation { none, line, paragraph };
    Continuation continuation = Continuation::none;
    std::array<std::size_t, 7> lastHeadingEnd{};
    std::optional<std::size_t> headingText;  // where the text of the heading line begins, while it is open
    // The last list item began: where its marker stands, the prefix of its lines, the lists around it.
    struct ItemStart {
        std::size_t markerBegin = 0;
        std::size_t markerEnd = npos;
        std::size_t contentBegin = npos;  // after the marker and the quotes that follow it
        std::size_t prefixSize = 0;
        std::size_t depth = 0;
    };
    ItemStart lastItem;
    MarkdownInline::Styles styles;
    MarkdownInline::Writer writer;
    std::optional<std::size_t> codeDepth;  // the depth of the open inline code element
    std::string code;  // its text so far
    bool hasWords = false;  // anything but images was written
    std::optional<List> lastList;  // the last outermost list, and where it ended
    std::size_t lastListEnd = 0;
    std::size_t wordDepth = 0;  // lists made from Word's list paragraphs
    std::size_t wordItemLevel = 0;  // a Word list paragraph began, its item not yet
    std::optional<std::size_t> markerDepth;  // the open span of a Word list marker
    std::string marker;  // its text

    bool inTable() const { return table && tableDepth > 0; }
    bool inCell() const { return table && table->cellOpen; }
    bool inItem() const { return !lists.empty() && lists.back().itemOpen; }
    bool boldIsInherent() const { return headingLevel > 0 || (inCell() && table->rows.size() == 1); }

    // Where inline text goes: the open cell, the table's loose text, or the output.
    std::string& sink()
    {
        if (inTable())
            return table->cellOpen ? table->rows.back().back() : table->loose;
        return out;
    }

    // Where the last "</hN" closing tag of each level stands: a heading without one is no heading.
    void findHeadingEnds()
    {
        for (std::size_t at = text.find("</"); at != npos; at = text.find("</", at + 2)) {
            if (at + 3 < text.size() && (text[at + 2] == 'h' || text[at + 2] == 'H') && text[at + 3] >= '1' && text[at + 3] <= '6')
                lastHeadingEnd[static_cast<std::size_t>(text[at + 3] - '0')] = at + 1;
        }
    }

    // How many of the first `size` prefix steps are written: those of the outermost maxPrefixSteps
    // lists and quotes, each list with its padding.
    std::size_t writtenSteps(std::size_t size) const
    {
        std::size_t levels = 0;
        for (std::size_t at = 0; at < size; ++at) {
            if (prefix[at] != padStep && ++levels > maxPrefixSteps)
                return at;
        }
        return size;
    }

    // The prefix of a new line, without the last `dropped` steps (a list item's own marker).
    void writePrefix(std::size_t dropped = 0)
    {
        out.append(prefix, 0, writtenSteps(prefix.size() - std::min(dropped, prefix.size())));
        needPrefix = false;
    }

    std::string literalPrefix() const { return expandedSteps(std::string_view(prefix).substr(0, writtenSteps(prefix.size()))); }

    // Nothing but the marker and the quotes begun right after it on the line of the innermost item.
    bool atItemStart() const
    {
        return inItem() && out.size() == lastItem.contentBegin && lists.size() == lastItem.depth && prefix.size() == lastItem.prefixSize
            && writtenSteps(prefix.size()) == prefix.size();
    }

    // The marker padded, once, to the indentation of the item's lines below, so that they line up
    // with what follows it.
    void padItemMarker()
    {
        if (out.size() != lastItem.markerEnd)
            return;
        out.append(indentText.size() - std::min(indentText.size(), lastItem.markerEnd - lastItem.markerBegin), ' ');
    }

    // A run of "#" that ends a heading line after a space reads as its closing sequence: escaped.
    void endHeadingLine()
    {
        if (!headingText)
            return;
        const std::size_t begin = *headingText;
        headingText.reset();
        std::size_t end = out.size();
        while (end > begin && (out[end - 1] == ' ' || out[end - 1] == '\t'))
            --end;
        std::size_t run = end;
        while (run > begin && out[run - 1] == '#')
            --run;
        if (run < end && (run == begin || out[run - 1] == ' ' || out[run - 1] == '\t'))
            out.insert(run, 1, '\\');
    }

    void newBlock()
    {
        endHeadingLine();
        out.push_back(blockBreak);
        needPrefix = true;
        lineStart = true;
    }

    void newLine()
    {
        endHeadingLine();
        out.push_back(lineBreak);
        needPrefix = true;
        lineStart = true;
    }

    // The text before a tag, with what came before an intervening comment.
    void takeText(std::string_view piece)
    {
        if (pending.empty()) {
            flushText(piece);
            return;
        }
        pending.append(piece);
        const std::string whole = std::move(pending);
        pending.clear();
        flushText(whole);
    }

    void flushText(std::string_view raw)
    {
        if (raw.empty())
            return;
        const std::string decodedText = raw.find('&') == npos ? std::string() : TextProcessor::decodeHTMLEntities(raw);
        const std::string_view decoded = decodedText.empty() ? raw : std::string_view(decodedText);
        std::size_t begin = 0;
        for (std::size_t mark = decoded.find(codeMark); mark != npos; mark = decoded.find(codeMark, begin)) {
            appendText(decoded.substr(begin, mark - begin));
            endCode();
            writer.closeAll(sink());
            appendCode();
            begin = mark + 1;
        }
        appendText(decoded.substr(begin));
    }

    void appendCode()
    {
        static const std::string none;
        const std::string& block = nextCode < codes.size() ? codes[nextCode] : none;
        ++nextCode;
        hasWords = hasWords || !block.empty();
        if (inTable()) {
            if (table->cellOpen)
                table->rows.back().back().append(MarkdownEscape::codeSpan(block, true));
            return;
        }
        if (atItemStart()) {
            // First in its item, the code starts on the marker's line: an item whose first line is
            // empty ends at an empty line, and a lone "-" under text reads as a heading underline.
            padItemMarker();
        } else {
            newBlock();
            writePrefix();
        }
        out.push_back(codeMark);
        const std::string fence = fenced(block);
        const std::string literal = literalPrefix();
        for (char c : fence) {
            out.push_back(c);
            if (c == '\n')
                out.append(literal);
        }
        out.push_back(codeMark);
        if (inItem()) {
            // The next item right below, so that a tight list stays tight.
            newLine();
            continuation = Continuation::paragraph;
        } else {
            newBlock();
        }
    }

    static std::string lineless(std::string_view text)
    {
        std::string flat(text);
        std::replace_if(flat.begin(), flat.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        return flat;
    }

    void appendText(std::string_view raw)
    {
        if (raw.empty())
            return;
        if (codeDepth) {
            code.append(raw);
            return;
        }
        if (markerDepth) {
            marker.append(raw);
            return;
        }
        if (wordItemLevel > 0 && !isBlank(raw))
            startWordItem(false);
        if (inTable() && !table->cellOpen) {
            if (!isBlank(raw)) {
                table->loose.append(lineless(raw)).push_back(' ');
                hasWords = true;
            }
            return;
        }
        const bool flat = !lists.empty() || headingLevel > 0 || inCell();
        const std::string flattened = flat ? lineless(raw) : std::string();
        const std::string_view decoded = flat ? std::string_view(flattened) : raw;
        const std::string_view core = Utf8::trim(decoded, isSpaceCharacter);
        if (core.empty()) {
            writer.space(decoded);
            return;
        }
        const std::size_t leading = static_cast<std::size_t>(core.data() - decoded.data());
        writer.space(std::string_view(decoded).substr(0, leading));
        hasWords = true;
        beginContent();
        writer.text(sink(), core, styles, styles.current(), boldIsInherent(), lineStart, inTable());
        writer.space(std::string_view(decoded).substr(leading + core.size()));
    }

    // Before visible content: the line it belongs on, with its prefix.
    void beginContent()
    {
        if (inTable())
            return;
        if (!lists.empty() && (!inItem() || continuation != Continuation::none)) {
            if (continuation == Continuation::paragraph)
                newBlock();
            else
                newLine();
            writer.dropSpace();
            continuation = Continuation::none;
        }
        if (!lists.empty())
            lineHasText = true;
        if (needPrefix)
            writePrefix();
    }

    // Markdown of an image or code span, placed like text.
    void appendAtom(const std::string& markdown, const MarkdownInline::Style& style)
    {
        if (markdown.empty())
            return;
        beginContent();
        writer.atom(sink(), markdown, styles, style, boldIsInherent(), lineStart);
    }

    void appendImage(std::string_view tagText)
    {
        const auto source = attributeText(tagText, "src");
        if (!source || isBlank(*source))
            return;
        std::string markdown = "![";
        bool altStart = false;
        MarkdownEscape::appendText(markdown, lineless(attributeText(tagText, "alt").value_or("")), altStart, inCell());
        markdown.append("](").append(MarkdownEscape::destination(Utf8::trim(*source, isSpaceCharacter)));
        if (const auto title = attributeText(tagText, "title"); title && !isBlank(*title))
            markdown.append(" ").append(MarkdownEscape::title(*title));
        markdown.push_back(')');
        if (codeDepth)
            return;
        appendAtom(markdown, styles.current());
    }

    // A checkbox at the start of a list item, as task lists show them, is a GFM task item.
    void appendCheckbox(std::string_view tagText)
    {
        const auto type = attributeText(tagText, "type");
        if (!type || !inItem() || lineHasText || codeDepth || (*type != "checkbox" && *type != "CHECKBOX"))
            return;
        appendAtom(HtmlTag::attribute(tagText, "checked") ? "[x]" : "[ ]", styles.current());
        writer.space(" ");
    }

    // The inline code element ends (or a block cuts it short): its text as one code span.
    void endCode()
    {
        if (!codeDepth)
            return;
        const MarkdownInline::Style& style = styles.outside(*codeDepth);
        codeDepth.reset();
        hasWords = hasWords || !isBlank(code);
        if (inTable() && !table->cellOpen) {
            table->loose.append(lineless(code)).push_back(' ');
        } else {
            const std::string_view trimmed = Utf8::trim(code, isSpaceCharacter);
            if (trimmed.empty()) {
                writer.space(code);
            } else {
                writer.space(std::string_view(code).substr(0, static_cast<std::size_t>(trimmed.data() - code.data())));
                appendAtom(MarkdownEscape::codeSpan(trimmed, inCell()), style);
                writer.space(std::string_view(code).substr(static_cast<std::size_t>(trimmed.data() - code.data()) + trimmed.size()));
            }
        }
        code.clear();
    }

    // Emphasis that the element gives by its name and its style attribute.
    static MarkdownInline::Emphasis emphasisOf(Kind kind, std::string_view tagText, std::string_view style)
    {
        MarkdownInline::Emphasis emphasis;
        if (kind == Kind::bold)
            emphasis.bold = true;
        if (kind == Kind::italic)
            emphasis.italic = true;
        emphasis.strike = kind == Kind::strike;
        if (!style.empty()) {
            const CssEmphasis::Emphasis css = CssEmphasis::fromStyle(style);
            emphasis.bold = css.bold ? css.bold : emphasis.bold;
            emphasis.italic = css.italic ? css.italic : emphasis.italic;
            emphasis.strike = emphasis.strike || css.strike;
        }
        // Only a double-quoted href makes a link.
        if (kind == Kind::link) {
            if (const auto href = HtmlTag::attribute(tagText, "href"); href && href->quote == '"')
                emphasis.href = TextProcessor::decodeHTMLEntities(href->value);
        }
        return emphasis;
    }

    static bool hasEffect(const MarkdownInline::Emphasis& emphasis)
    {
        return emphasis.bold || emphasis.italic || emphasis.strike || emphasis.href;
    }

    void handleTag(const Tag& tag)
    {
        const Kind kind = kindOf(tag.name);
        const std::string_view tagText = text.substr(tag.begin, tag.end - tag.begin);
        const auto styleAttribute = tag.closing || kind == Kind::lineBreak ? std::nullopt : HtmlTag::attribute(tagText, "style");
        const std::string_view style = styleAttribute ? styleAttribute->value : std::string_view();
        if (isStructure(kind)) {
            if (codeDepth && kind == Kind::lineBreak) {
                code.push_back(' ');
                return;
            }
            endCode();
            writer.closeAll(sink());
            const std::size_t wordLevel = kind == Kind::paragraph && !tag.closing && lists.size() == wordDepth ? wordListLevel(style) : 0;
            if (wordLevel > 0) {
                wordItemLevel = wordLevel;
                return;
            }
            wordItemLevel = 0;
            if (wordDepth > 0 && kind != Kind::lineBreak && !(kind == Kind::paragraph && tag.closing))
                endWordLists();
            if ((kind == Kind::cell || kind == Kind::row) && !tag.closing) {
                // A cell ends where the next begins, with the style it gave.
                styles.close("td");
                styles.close("th");
            }
            handle(tag, kind);
            if (tag.closing) {
                styles.close(tag.name);
            } else if (kind != Kind::lineBreak) {
                // A block's own style, such as a bold spreadsheet cell.
                const MarkdownInline::Emphasis emphasis = emphasisOf(kind, tagText, style);
                if (hasEffect(emphasis))
                    styles.open(tag.name, emphasis);
            }
            return;
        }
        if (kind == Kind::empty || tagText.ends_with("/>")) {
            if (kind == Kind::image)
                appendImage(tagText);
            else if (tag.name == "input")
                appendCheckbox(tagText);
            return;
        }
        if (kind == Kind::image) {
            if (!tag.closing)
                appendImage(tagText);
            return;
        }
        if (tag.closing) {
            styles.close(tag.name);
            if (codeDepth && styles.depth() <= *codeDepth)
                endCode();
            if (markerDepth && styles.depth() <= *markerDepth) {
                markerDepth.reset();
                if (wordItemLevel > 0)
                    startWordItem(isNumberMarker(marker));
                marker.clear();
            }
            return;
        }
        if (!markerDepth && !codeDepth && isWordListMarker(style))
            markerDepth = styles.depth();
        styles.open(tag.name, emphasisOf(kind, tagText, style));
        if (kind == Kind::code && !codeDepth)
            codeDepth = styles.depth() - 1;
    }

    // The Word list paragraph becomes an item of a list as deep as its level.
    void startWordItem(bool ordered)
    {
        const std::size_t level = std::min<std::size_t>(wordItemLevel, maxPrefixSteps);
        wordItemLevel = 0;
        const Tag open{0, 0, false, {}};
        const Tag close{0, 0, true, {}};
        while (wordDepth > level || (wordDepth == level && wordDepth > 0 && lists.back().ordered != ordered)) {
            handleList(close, false);
            --wordDepth;
        }
        while (wordDepth < level) {
            handleList(open, ordered);
            ++wordDepth;
        }
        handleItem(open);
    }

    void endWordLists()
    {
        const Tag close{0, 0, true, {}};
        while (wordDepth > 0) {
            handleList(close, false);
            --wordDepth;
        }
    }

    static void spaceIn(std::string& cell) { cell.push_back(' '); }

    // A break inside a list item continues the item on a line of its own, or as a new paragraph.
    void breakLine(Continuation inItemAs = Continuation::line)
    {
        if (inItem()) {
            if (lineHasText)
                continuation = std::max(continuation, inItemAs);
            return;
        }
        newLine();
    }

    void handle(const Tag& tag, Kind kind)
    {
        if ((kind == Kind::row || kind == Kind::cell) && !tag.closing && !inTable()) {
            // Rows without their table, as spreadsheets mark a fragment inside the table.
            table.emplace();
            tableDepth = 1;
        }
        if (kind == Kind::table || inTable()) {
            handleInTable(tag, kind);
            return;
        }
        switch (kind) {
        case Kind::paragraph:
            if (inItem())
                breakLine(Continuation::paragraph);
            else
                newBlock();
            break;
        case Kind::lineBreak:
            if (headingLevel > 0) {
                writer.space(" ");
            } else if (inItem()) {
                breakLine();
            } else if (lineStart) {
                // A line with nothing but the break, as editors write an empty line
                // ("<div><br></div>"), separates paragraphs.
                newBlock();
            } else {
                out.push_back('\n');
                out.append(literalPrefix());
                lineStart = true;
            }
            break;
        case Kind::heading:
            handleHeading(tag);
            break;
        case Kind::unorderedList:
        case Kind::orderedList:
            handleList(tag, kind == Kind::orderedList, startOf(tag));
            break;
        case Kind::listItem:
            handleItem(tag);
            break;
        case Kind::quote:
            handleQuote(tag);
            break;
        case Kind::row:
        case Kind::cell:
        case Kind::line:
            breakLine();
            break;
        default:
            break;
        }
    }

    void handleHeading(const Tag& tag)
    {
        const int level = tag.name[1] - '0';
        if (!lists.empty())
            return;
        if (!tag.closing && headingLevel == 0 && lastHeadingEnd[static_cast<std::size_t>(level)] > tag.begin) {
            headingLevel = level;
            newBlock();
            writePrefix();
            out.append(static_cast<std::size_t>(level), '#');
            out.push_back(' ');
            headingText = out.size();
            lineStart = false;
        } else if (tag.closing && level == headingLevel) {
            headingLevel = 0;
            newBlock();
        }
    }

    // Pops the prefix back to before the last step of this kind, with the lists it ends.
    void closeContainer(char step)
    {
        const std::size_t last = prefix.rfind(step);
        if (last == std::string::npos)
            return;
        while (prefix.size() > last) {
            if (prefix.back() == indentStep && !lists.empty())
                lists.pop_back();
            prefix.pop_back();
        }
    }

    void handleQuote(const Tag& tag)
    {
        if (tag.closing && prefix.find(quoteStep) == std::string::npos)
            return;
        if (!tag.closing && atItemStart()) {
            // First in its item, the quote starts on the marker's line, its step after the marker.
            prefix.push_back(quoteStep);
            if (writtenSteps(prefix.size()) == prefix.size()) {
                padItemMarker();
                out.push_back(quoteStep);
                lastItem.contentBegin = out.size();
                lastItem.prefixSize = prefix.size();
                return;
            }
            prefix.pop_back();
        }
        if (inItem())
            breakLine(Continuation::paragraph);
        else
            newBlock();
        if (tag.closing) {
            closeContainer(quoteStep);
            if (inItem())
                continuation = Continuation::paragraph;
        } else {
            prefix.push_back(quoteStep);
        }
    }

    // The number before the first item of an ordered list ("<ol start=5>").
    int startOf(const Tag& tag) const
    {
        const auto start = HtmlTag::attribute(text.substr(tag.begin, tag.end - tag.begin), "start");
        int number = 1;
        if (start) {
            const auto [end, error] = std::from_chars(start->value.data(), start->value.data() + start->value.size(), number);
            if (error != std::errc() || end != start->value.data() + start->value.size() || number < 0 || number > 999999999)
                number = 1;
        }
        return number;
    }

    void handleList(const Tag& tag, bool ordered, int start = 1)
    {
        if (!tag.closing) {
            bool otherDelimiter = false;
            if (lists.empty()) {
                newBlock();
                otherDelimiter = lastList && lastList->ordered == ordered && !lastList->otherDelimiter
                    && std::all_of(out.begin() + static_cast<std::ptrdiff_t>(lastListEnd), out.end(),
                        [](char c) { return c == blockBreak || c == lineBreak || c == ' ' || c == '\n'; });
            }
            lists.push_back(List{ordered, start - 1, false, otherDelimiter});
            prefix.push_back(indentStep);
            return;
        }
        if (lists.empty())
            return;
        const List closed = lists.back();
        closeContainer(indentStep);
        if (lists.empty()) {
            lastList = closed;
            lastListEnd = out.size();
            newBlock();
            lineHasText = false;
            continuation = Continuation::none;
        } else {
            continuation = Continuation::paragraph;
        }
    }

    void handleItem(const Tag& tag)
    {
        if (tag.closing) {
            if (!lists.empty())
                lists.back().itemOpen = false;
            continuation = Continuation::none;
            return;
        }
        if (lists.empty()) {  // an item without its list
            newBlock();
            lists.push_back(List{false});
            prefix.push_back(indentStep);
        }
        List& list = lists.back();
        list.itemOpen = true;
        ++list.count;
        newLine();
        while (prefix.ends_with(padStep))
            prefix.pop_back();
        writePrefix(1);
        const std::size_t markerBegin = out.size();
        if (list.ordered)
            out.append(std::to_string(list.count)).append(list.otherDelimiter ? ") " : ". ");
        else
            out.append(list.otherDelimiter ? "* " : "- ");
        const std::size_t markerWidth = out.size() - markerBegin;
        if (prefix.ends_with(indentStep) && markerWidth > indentText.size())
            prefix.append(markerWidth - indentText.size(), padStep);
        lastItem = ItemStart{markerBegin, out.size(), out.size(), prefix.size(), lists.size()};
        lineHasText = false;
        continuation = Continuation::none;
    }

    void handleInTable(const Tag& tag, Kind kind)
    {
        if (kind == Kind::table) {
            if (!tag.closing) {
                if (tableDepth++ == 0)
                    table.emplace();
                else if (inCell())
                    spaceIn(sink());
                return;
            }
            if (tableDepth == 0)
                return;
            if (--tableDepth == 0)
                finishTable();
            else if (inCell())
                spaceIn(sink());
            return;
        }
        if (tableDepth > 1) {
            if (inCell())
                spaceIn(sink());
            return;
        }
        if (kind == Kind::row) {
            if (!tag.closing)
                table->rows.emplace_back();
            table->rowOpen = !tag.closing;
            table->cellOpen = false;
            return;
        }
        if (kind == Kind::cell) {
            if (tag.closing) {
                table->cellOpen = false;
                return;
            }
            if (!table->rowOpen || table->rows.empty()) {
                table->rows.emplace_back();
                table->rowOpen = true;
            }
            table->rows.back().emplace_back();
            table->cellOpen = true;
            return;
        }
        if (inCell())
            spaceIn(sink());
    }

    // A pipe table: the first row is the header, every row as wide as the widest.
    void finishTable()
    {
        Table done = std::move(*table);
        table.reset();
        tableDepth = 0;
        std::erase_if(done.rows, [](const auto& row) { return row.empty(); });
        if (inItem())
            continuation = Continuation::none;
        newBlock();
        if (!done.loose.empty()) {
            writePrefix();
            out.append(done.loose);
            newLine();
        }
        std::size_t columns = 0;
        for (const auto& row : done.rows)
            columns = std::max(columns, row.size());
        for (std::size_t r = 0; r < done.rows.size(); ++r) {
            newLine();
            writePrefix();
            out.append("|");
            for (std::size_t c = 0; c < columns; ++c) {
                out.push_back(' ');
                if (c < done.rows[r].size())
                    out.append(done.rows[r][c]);
                out.append(" |");
            }
            if (r == 0) {
                newLine();
                writePrefix();
                out.append("|");
                for (std::size_t c = 0; c < columns; ++c)
                    out.append(" --- |");
            }
        }
        newBlock();
    }
};

}  // namespace

std::string fenced(std::string_view code)
{
    std::size_t longest = 0;
    for (std::size_t at = code.find('`'); at != npos;) {
        const std::size_t end = std::min(code.find_first_not_of('`', at), code.size());
        longest = std::max(longest, end - at);
        at = code.find('`', end);
    }
    const std::string fence(std::max<std::size_t>(3, longest + 1), '`');
    std::string out = fence;
    out.push_back('\n');
    out.append(code);
    if (!code.empty() && code.back() != '\n')
        out.push_back('\n');
    out.append(fence);
    return out;
}

std::string expandedSteps(std::string_view steps)
{
    std::string text;
    for (char step : steps) {
        if (step == padStep)
            text.push_back(' ');
        else
            text.append(step == quoteStep ? quoteText : indentText);
    }
    return text;
}

CutCode cutCodeBlocks(std::string_view html)
{
    CutCode cut;
    std::string& out = cut.text;
    std::size_t copied = 0;
    for (std::size_t at = html.find('<'); at != npos; at = html.find('<', at + 1)) {
        const auto tag = tagAt(html, at);
        if (!tag)
            break;
        if (tag->closing || tag->name != "pre")
            continue;
        std::size_t contentEnd = html.size();
        std::size_t end = html.size();
        for (std::size_t close = html.find("</", tag->end); close != npos; close = html.find("</", close + 2)) {
            const auto closing = tagAt(html, close);
            if (!closing)
                break;
            if (closing->name == "pre") {
                contentEnd = close;
                end = closing->end;
                break;
            }
        }
        std::string code = TextProcessor::decodeHTMLEntities(withoutTags(html.substr(tag->end, contentEnd - tag->end)));
        // As in HTML, a line break right after the start tag is not part of the content.
        if (code.starts_with("\r\n"))
            code.erase(0, 2);
        else if (code.starts_with('\n') || code.starts_with('\r'))
            code.erase(0, 1);
        out.append(html.substr(copied, at - copied));
        out.push_back(codeMark);
        cut.codes.push_back(std::move(code));
        copied = end;
        if (end == html.size())
            break;
        at = end - 1;
    }
    out.append(html.substr(copied));
    return cut;
}

Arranged arrange(std::string_view text, const std::vector<std::string>& codes) { return Arranger(text, codes).run(); }

Arranged convert(std::string_view html)
{
    const CutCode cut = cutCodeBlocks(html);
    return arrange(cut.text, cut.codes);
}

}  // namespace clipmara::MarkdownBlocks
