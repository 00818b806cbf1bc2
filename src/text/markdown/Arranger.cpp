#include "text/markdown/Arranger.h"

#include "text/TextProcessor.h"
#include "text/markdown/CodeBlocks.h"
#include "text/markdown/MarkdownEscape.h"
#include "text/markdown/ScriptCharacters.h"
#include "base/Utf8.h"

#include <algorithm>
#include <charconv>

namespace clipmara {

using namespace MarkdownMarkers;
using MarkdownRules::Flow;
using MarkdownRules::Rule;
using MarkdownRules::WordList;

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool isSpaceCharacter(char32_t c)
{
    return Utf8::isPatternSpace(c);
}
bool isBlank(std::string_view text)
{
    return Utf8::trim(text, isSpaceCharacter).empty();
}

std::string lineless(std::string_view text)
{
    std::string flat(text);
    std::replace_if(
        flat.begin(), flat.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return flat;
}

// A decoded attribute value.
std::optional<std::string> attributeText(std::string_view tagText, std::string_view name)
{
    const auto found = HtmlTag::attribute(tagText, name);
    if (!found)
        return std::nullopt;
    return TextProcessor::decodeHTMLEntities(found->value);
}

}  // namespace

// The number before the first item of an ordered list ("<ol start=5>").
int Arranger::startOfList(std::string_view tagText)
{
    const auto start = HtmlTag::attribute(tagText, "start");
    int number = 1;
    if (start) {
        const auto [end, error] =
            std::from_chars(start->value.data(), start->value.data() + start->value.size(), number);
        if (error != std::errc() || end != start->value.data() + start->value.size() || number < 0 ||
            number > 999999999)
            number = 1;
    }
    return number;
}

namespace {

bool hasEffect(const MarkdownInline::Emphasis& emphasis)
{
    return emphasis.bold || emphasis.italic || emphasis.strike || emphasis.href;
}

}  // namespace

Arranger::Arranger(std::string_view text) : text(text)
{
    findHeadingEnds();
}

Arranged Arranger::run()
{
    std::string_view piece;
    HtmlTag::walk(
        text, [&](std::string_view text) { piece = text; },
        [&](const HtmlTag::Tag& tag) {
            if (tag.name.empty()) {
                pending.append(piece);  // a comment: the text around it is one text
            } else {
                takeText(piece);
                handleTag(tag);
            }
            const std::size_t next = resumeAt.value_or(tag.end);
            resumeAt.reset();
            return next;
        });
    takeText(piece);
    endCode();
    closeScripts(0);
    writer.closeAll(sink());
    endHeadingLine();
    if (table.isOpen())
        finishTable();
    return Arranged{std::move(out), hasWords};
}

void Arranger::handleTag(const HtmlTag::Tag& tag)
{
    const Rule& rule = MarkdownRules::ruleFor(tag.name);
    const std::string_view tagText = text.substr(tag.begin, tag.end - tag.begin);
    const auto style =
        tag.closing || rule.flow == Flow::lineBreak ? std::nullopt : HtmlTag::attribute(tagText, "style");
    const TagView view{tag, tagText, style ? style->value : std::string_view()};
    if (rule.flow == Flow::hidden) {
        if (const std::size_t end = tag.closing ? npos : hidden.after(text, tag, rule); end != npos)
            resumeAt = end;
    } else if (rule.flow == Flow::code) {
        if (!tag.closing)
            codeBlock(view);
    } else if (rule.flow == Flow::block || rule.flow == Flow::lineBreak || rule.flow == Flow::tablePart) {
        blockTag(rule, view);
    } else if (rule.flow == Flow::empty || tagText.ends_with("/>")) {
        if (const auto handler = tag.closing ? rule.close : rule.open; handler && rule.flow == Flow::empty)
            (this->*handler)(view);
    } else {
        inlineTag(rule, view);
    }
}

void Arranger::blockTag(const Rule& rule, const TagView& tag)
{
    if (codeDepth && rule.flow == Flow::lineBreak) {
        code.push_back(' ');
        return;
    }
    endCode();
    closeScripts(0);
    writer.closeAll(sink());
    if (rule.flow != Flow::lineBreak)
        hardBreakPending = false;
    const bool closing = tag.tag.closing;
    if (rule.word == WordList::mayBeItem && !closing && lists.size() == word.depth) {
        if (const std::size_t level = WordLists::levelOf(tag.style); level > 0) {
            word.itemLevel = level;
            return;
        }
    }
    word.itemLevel = 0;
    if (word.depth > 0 && (rule.word == WordList::ends || (rule.word == WordList::mayBeItem && !closing)))
        endWordLists();
    if (table.isOpen() && rule.flow != Flow::tablePart) {
        table.otherBlock();
    } else if (const auto handler = closing ? rule.close : rule.open) {
        (this->*handler)(tag);
    }
    if (closing) {
        styles.close(tag.tag.name);
    } else if (rule.flow != Flow::lineBreak) {
        // A block's own style, such as a bold spreadsheet cell.
        const MarkdownInline::Emphasis emphasis = MarkdownRules::emphasisOf(rule, tag.text, tag.style);
        if (hasEffect(emphasis))
            styles.open(tag.tag.name, emphasis);
    }
}

void Arranger::inlineTag(const Rule& rule, const TagView& tag)
{
    if (tag.tag.closing) {
        // The scripts the end tag closes end first, inside what encloses them.
        if (const auto closed = styles.innermost(tag.tag.name))
            closeScripts(*closed);
        styles.close(tag.tag.name);
        if (codeDepth && styles.depth() <= *codeDepth)
            endCode();
        if (word.markerDepth && styles.depth() <= *word.markerDepth) {
            word.markerDepth.reset();
            if (word.itemLevel > 0)
                startWordItem(WordLists::isNumberMarker(word.marker));
            word.marker.clear();
        }
        return;
    }
    if (rule.open) {
        (this->*rule.open)(tag);
        if (resumeAt)
            return;  // read whole
    }
    if (!word.markerDepth && !codeDepth && WordLists::isMarkerStyle(tag.style))
        word.markerDepth = styles.depth();
    styles.open(tag.tag.name, MarkdownRules::emphasisOf(rule, tag.text, tag.style));
    if (rule.look == MarkdownRules::Look::code && !codeDepth)
        codeDepth = styles.depth() - 1;
}

// Where the last "</hN" closing tag of each level stands: a heading without one is no heading.
void Arranger::findHeadingEnds()
{
    for (std::size_t at = text.find("</"); at != npos; at = text.find("</", at + 2)) {
        if (at + 3 < text.size() && (text[at + 2] == 'h' || text[at + 2] == 'H') && text[at + 3] >= '1' &&
            text[at + 3] <= '6')
            lastHeadingEnd[static_cast<std::size_t>(text[at + 3] - '0')] = at + 1;
    }
}

void Arranger::writePrefix(std::size_t dropped)
{
    prefix.writeTo(out, dropped);
    needPrefix = false;
}

// Nothing but the marker and the quotes begun right after it on the line of the innermost item.
bool Arranger::atItemStart() const
{
    return inItem() && out.size() == lastItem.contentBegin && lists.size() == lastItem.depth &&
        prefix.size() == lastItem.prefixSize && prefix.isWhole();
}

// The marker padded, once, to the indentation of the item's lines below, so that they line up
// with what follows it.
void Arranger::padItemMarker()
{
    if (out.size() != lastItem.markerEnd)
        return;
    out.append(indentText.size() - std::min(indentText.size(), lastItem.markerEnd - lastItem.markerBegin), ' ');
}

// A run of "#" that ends a heading line after a space reads as its closing sequence: escaped.
void Arranger::endHeadingLine()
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

void Arranger::newBlock()
{
    hardBreakPending = false;
    endHeadingLine();
    out.push_back(blockBreak);
    needPrefix = true;
    lineStart = true;
}

void Arranger::newLine()
{
    hardBreakPending = false;
    endHeadingLine();
    out.push_back(MarkdownMarkers::lineBreak);
    needPrefix = true;
    lineStart = true;
}

// A break inside a list item continues the item on a line of its own, or as a new paragraph.
void Arranger::breakLine(Continuation inItemAs)
{
    if (inItem()) {
        if (lineHasText)
            continuation = std::max(continuation, inItemAs);
        return;
    }
    newLine();
}

// The text before a tag, with what came before an intervening comment.
void Arranger::takeText(std::string_view piece)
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

void Arranger::flushText(std::string_view raw)
{
    if (raw.empty())
        return;
    if (raw.find('&') == npos)
        appendText(raw);
    else
        appendText(TextProcessor::decodeHTMLEntities(raw));
}

void Arranger::codeBlock(const TagView& tag)
{
    const CodeBlocks::Read read = CodeBlocks::read(text, tag.tag.end);
    resumeAt = read.end;
    endCode();
    writer.closeAll(sink());
    appendCode(read.code);
}

void Arranger::appendCode(const std::string& block)
{
    hasWords = hasWords || !block.empty();
    if (table.isOpen()) {
        if (table.inCell())
            table.sink().append(MarkdownEscape::codeSpan(block, true));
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
    const std::string fence = CodeBlocks::fenced(block);
    const std::string literal = prefix.literal();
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

void Arranger::appendText(std::string_view raw)
{
    if (raw.empty())
        return;
    if (codeDepth) {
        code.append(raw);
        return;
    }
    if (word.markerDepth) {
        word.marker.append(raw);
        return;
    }
    if (word.itemLevel > 0 && !isBlank(raw))
        startWordItem(false);
    if (table.isOpen() && !table.inCell()) {
        if (!isBlank(raw)) {
            table.appendLoose(raw);
            hasWords = true;
        }
        return;
    }
    // The line breaks of the source are white space, as a browser shows them.
    const std::string flattened = lineless(raw);
    const std::string_view decoded = flattened;
    const std::string_view core = Utf8::trim(decoded, isSpaceCharacter);
    if (core.empty()) {
        writer.space(decoded);
        return;
    }
    const std::size_t leading = static_cast<std::size_t>(core.data() - decoded.data());
    writer.space(decoded.substr(0, leading));
    hasWords = true;
    beginContent();
    writer.text(sink(), core, styles, styles.current(), boldIsInherent(), lineStart, table.isOpen());
    writer.space(decoded.substr(leading + core.size()));
}

// Before visible content: the line it belongs on, with its prefix.
void Arranger::beginContent()
{
    if (table.isOpen())
        return;
    if (!lists.empty() && (!inItem() || continuation != Continuation::none)) {
        if (continuation == Continuation::paragraph) {
            newBlock();
        } else {
            if (continuation == Continuation::hardLine && inItem())
                out.push_back('\\');
            newLine();
        }
        writer.dropSpace();
        continuation = Continuation::none;
    }
    if (!lists.empty())
        lineHasText = true;
    if (hardBreakPending) {
        hardBreakPending = false;
        out.append("\\\n").append(prefix.literal());
    }
    if (needPrefix)
        writePrefix();
}

// Markdown of an image or code span, placed like text.
void Arranger::appendAtom(const std::string& markdown, const MarkdownInline::Style& style)
{
    if (markdown.empty())
        return;
    beginContent();
    writer.atom(sink(), markdown, styles, style, boldIsInherent(), lineStart);
}

// The inline code element ends (or a block cuts it short): its text as one code span.
void Arranger::endCode()
{
    if (!codeDepth)
        return;
    const MarkdownInline::Style& style = styles.outside(*codeDepth);
    codeDepth.reset();
    hasWords = hasWords || !isBlank(code);
    if (table.isOpen() && !table.inCell()) {
        table.appendLoose(code);
    } else {
        const std::string_view trimmed = Utf8::trim(code, isSpaceCharacter);
        if (trimmed.empty()) {
            writer.space(code);
        } else {
            const std::size_t leading = static_cast<std::size_t>(trimmed.data() - code.data());
            writer.space(std::string_view(code).substr(0, leading));
            appendAtom(MarkdownEscape::codeSpan(trimmed, table.inCell()), style);
            writer.space(std::string_view(code).substr(leading + trimmed.size()));
        }
    }
    code.clear();
}

void Arranger::image(const TagView& tag)
{
    const auto source = attributeText(tag.text, "src");
    if (!source || isBlank(*source))
        return;
    std::string markdown = "![";
    bool altStart = false;
    MarkdownEscape::appendText(
        markdown, lineless(attributeText(tag.text, "alt").value_or("")), altStart, table.inCell());
    markdown.append("](").append(MarkdownEscape::destination(Utf8::trim(*source, isSpaceCharacter)));
    if (const auto title = attributeText(tag.text, "title"); title && !isBlank(*title))
        markdown.append(" ").append(MarkdownEscape::title(*title));
    markdown.push_back(')');
    if (codeDepth)
        return;
    appendAtom(markdown, styles.current());
}

// A checkbox at the start of a list item, as task lists show them, is a GFM task item.
void Arranger::checkbox(const TagView& tag)
{
    const auto type = attributeText(tag.text, "type");
    if (!type || !inItem() || lineHasText || codeDepth || (*type != "checkbox" && *type != "CHECKBOX"))
        return;
    appendAtom(HtmlTag::attribute(tag.text, "checked") ? "[x]" : "[ ]", styles.current());
    writer.space(" ");
}

}  // namespace clipmara

namespace clipmara {

// A <sub> or <sup> whose text has a subscript or superscript form for every character is written
// as those characters; any other is written as inline HTML around its content, which GFM and
// CommonMark renderers show as such.
void Arranger::openScript(const TagView& tag)
{
    if (codeDepth || word.markerDepth || (table.isOpen() && !table.inCell()))
        return;
    // A script is a few characters: the search for its end looks no further, so that it stays
    // cheap however many are never closed.
    constexpr std::size_t lookahead = 256;
    const std::string_view near = text.substr(0, std::min(text.size(), tag.tag.end + lookahead));
    const std::size_t end = HtmlTag::findEnd(near, tag.tag.end, tag.tag.name);
    const std::string_view inner = near.substr(tag.tag.end, end == npos ? npos : end - tag.tag.end);
    if (end != npos && inner.find('<') == npos) {
        const std::string decoded = TextProcessor::decodeHTMLEntities(lineless(inner));
        const std::string_view core = Utf8::trim(decoded, isSpaceCharacter);
        const auto script =
            tag.tag.name == "sup" ? ScriptCharacters::Script::superscript : ScriptCharacters::Script::subscript;
        if (const auto written = ScriptCharacters::converted(core, script)) {
            const std::size_t leading = static_cast<std::size_t>(core.data() - decoded.data());
            appendText(
                std::string(decoded.substr(0, leading)).append(*written).append(decoded.substr(leading + core.size())));
            resumeAt = near.find('>', end) + 1;
            return;
        }
        if (isBlank(core))
            return;
    }
    appendAtom("<" + tag.tag.name + ">", styles.current());
    scripts.emplace_back(tag.tag.name, styles.depth());
}

// Those scripts end whose element is at the depth or deeper (0: all, at the end of a block).
void Arranger::closeScripts(std::size_t depth)
{
    while (!scripts.empty() && scripts.back().second >= depth) {
        const std::string closing = "</" + scripts.back().first + ">";
        const MarkdownInline::Style& around = styles.outside(scripts.back().second);
        scripts.pop_back();
        writer.atom(sink(), closing, styles, around, boldIsInherent(), lineStart, true);
    }
}

}  // namespace clipmara
