// The block behaviours of the Arranger that the rules call: paragraphs, line breaks, headings,
// lists and their items, quotes, tables and Word's list paragraphs.
#include "text/markdown/Arranger.h"

#include <algorithm>

namespace clipmara {

using namespace MarkdownMarkers;

// Start and end tags take the same path. Inside an open item the break is asked for as a
// continuation, so the text that follows stays in the item.
void Arranger::paragraph(const TagView&)
{
    if (inItem())
        breakLine(Continuation::paragraph);
    else
        newBlock();
}

// A hard break (a backslash before the line end, which every renderer honours), written when text
// follows.
void Arranger::lineBreak(const TagView&)
{
    if (headingLevel > 0) {
        writer.space(" ");
    } else if (inItem()) {
        breakLine(Continuation::hardLine);
    } else if (lineStart) {
        // A line with nothing but the break, as editors write an empty line ("<div><br></div>"),
        // separates paragraphs.
        newBlock();
    } else {
        hardBreakPending = true;
        lineStart = true;
    }
}

void Arranger::openHeading(const TagView& tag)
{
    // The digit of the tag name, so "h3" gives 3. It also indexes lastHeadingEnd, whose seven
    // entries cover levels 0 to 6.
    const int level = tag.tag.name[1] - '0';
    // A start tag with no recorded end of its level after it is ignored, or the rest of the
    // document would become heading. Headings inside lists or inside another heading stay ordinary
    // text.
    if (!lists.empty() || headingLevel != 0 || lastHeadingEnd[static_cast<std::size_t>(level)] <= tag.tag.begin)
        return;
    headingLevel = level;
    newBlock();
    writePrefix();
    out.append(static_cast<std::size_t>(level), '#');
    out.push_back(' ');
    headingText = out.size();
    lineStart = false;
}

void Arranger::closeHeading(const TagView& tag)
{
    // An end tag of another level leaves the open heading alone: "</h3>" does not end an "<h2>".
    if (!lists.empty() || tag.tag.name[1] - '0' != headingLevel)
        return;
    headingLevel = 0;
    newBlock();
}

void Arranger::openQuote(const TagView&)
{
    if (atItemStart()) {
        // First in its item, the quote starts on the marker's line, its step after the marker.
        prefix.push(quoteStep);
        // The step was pushed only to learn whether it still fits within the written depth. Beyond
        // that depth it is popped, and the quote opens the ordinary way below.
        if (prefix.isWhole()) {
            padItemMarker();
            out.push_back(quoteStep);
            lastItem.contentBegin = out.size();
            lastItem.prefixSize = prefix.size();
            return;
        }
        prefix.pop();
    }
    if (inItem())
        breakLine(Continuation::paragraph);
    else
        newBlock();
    // Pushed only after the break, which still belongs to the text around the quote.
    prefix.push(quoteStep);
}

void Arranger::closeQuote(const TagView&)
{
    if (!prefix.has(quoteStep))
        return;
    if (inItem())
        breakLine(Continuation::paragraph);
    else
        newBlock();
    // Lists left open inside the quote go with it. For the steps quote, indent, indent this
    // returns 2, and dropping as many entries keeps the lists and the prefix in step.
    const std::size_t closedLists = prefix.closeLast(quoteStep);
    lists.resize(lists.size() - std::min(closedLists, lists.size()));
    if (inItem())
        continuation = Continuation::paragraph;
}

void Arranger::openList(const TagView& tag)
{
    const bool ordered = tag.tag.name == "ol";
    openList(ordered, startOfList(tag.text));
}

void Arranger::openList(bool ordered, int start)
{
    bool otherDelimiter = false;
    if (lists.empty()) {
        newBlock();
        otherDelimiter = lastList && lastList->ordered == ordered && !lastList->otherDelimiter &&
            std::all_of(out.begin() + static_cast<std::ptrdiff_t>(lastListEnd), out.end(),
                [](char c) { return c == blockBreak || c == MarkdownMarkers::lineBreak || c == ' ' || c == '\n'; });
    }
    lists.push_back(List{ordered, start - 1, false, otherDelimiter});
    prefix.push(indentStep);
}

void Arranger::closeList()
{
    if (lists.empty())
        return;
    // Copied, because the resize below removes the entry.
    const List closed = lists.back();
    // Quotes still open inside the list are popped along with its indent step.
    const std::size_t closedLists = prefix.closeLast(indentStep);
    lists.resize(lists.size() - std::min(closedLists, lists.size()));
    if (lists.empty()) {
        lastList = closed;
        // Taken before newBlock, so that the search for text in openList covers everything written
        // after the list.
        lastListEnd = out.size();
        newBlock();
        lineHasText = false;
        continuation = Continuation::none;
    } else {
        continuation = Continuation::paragraph;
    }
}

void Arranger::openItem()
{
    if (lists.empty()) {  // an item without its list
        newBlock();
        // The bullet list made here stays open, so items that follow join it instead of each
        // making their own.
        lists.push_back(List{false});
        prefix.push(indentStep);
    }
    List& list = lists.back();
    list.itemOpen = true;
    ++list.count;
    newLine();
    // The padding belongs to the previous item's marker; the new one may have another width.
    prefix.dropPadding();
    // The list's own step is left out, because the marker takes its place on this line.
    writePrefix(1);
    const std::size_t markerBegin = out.size();
    if (list.ordered)
        out.append(std::to_string(list.count)).append(list.otherDelimiter ? ") " : ". ");
    else
        out.append(list.otherDelimiter ? "* " : "- ");
    const std::size_t markerWidth = out.size() - markerBegin;
    // Later lines of the item must line up with its content, so a marker wider than the indent
    // adds the difference as padding: "100. " adds 5 minus the width of indentText.
    if (prefix.endsWith(indentStep) && markerWidth > indentText.size())
        prefix.push(padStep, markerWidth - indentText.size());
    lastItem = ItemStart{markerBegin, out.size(), out.size(), prefix.size(), lists.size()};
    lineHasText = false;
    continuation = Continuation::none;
}

void Arranger::closeItem(const TagView&)
{
    if (!lists.empty())
        lists.back().itemOpen = false;
    // A break still waiting is dropped: in "<li><p>a</p></li>" the paragraph's end asked for an
    // empty line that would otherwise go before whatever follows.
    continuation = Continuation::none;
}

// The Word list paragraph becomes an item of a list as deep as its level.
void Arranger::startWordItem(bool ordered)
{
    const std::size_t level = std::min<std::size_t>(word.itemLevel, LinePrefix::maxLevels);
    word.itemLevel = 0;
    // Closes deeper lists first, then one of the same depth but the other kind. Going from depth 3
    // to an item of the other kind at level 1 closes all three, and the loop below opens a new
    // one.
    while (word.depth > level || (word.depth == level && word.depth > 0 && lists.back().ordered != ordered)) {
        closeList();
        --word.depth;
    }
    while (word.depth < level) {
        openList(ordered, 1);
        ++word.depth;
    }
    openItem();
}

void Arranger::endWordLists()
{
    // word.depth counts only the lists opened for Word paragraphs, so other lists around them stay
    // open.
    while (word.depth > 0) {
        closeList();
        --word.depth;
    }
}

void Arranger::closeTable(const TagView&)
{
    if (table.closeTable())
        finishTable();
}

namespace {

// A colspan or rowspan as browsers read it: leading digits, within their limits; 0 rows is to
// the end of the table.
std::size_t spanOf(std::string_view tagText, std::string_view name, std::size_t zero, std::size_t limit)
{
    const auto attribute = HtmlTag::attribute(tagText, name);
    if (!attribute)
        return 1;
    std::string_view value = attribute->value;
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t' || value.front() == '\n'))
        value.remove_prefix(1);
    std::size_t number = 0;
    std::size_t digits = 0;
    // Clamping at each digit keeps long numbers from overflowing: with a limit of 1000, "99999"
    // goes 9, 99, 999, 1000, 1000.
    for (; digits < value.size() && value[digits] >= '0' && value[digits] <= '9'; ++digits)
        number = std::min(limit, number * 10 + static_cast<std::size_t>(value[digits] - '0'));
    if (digits == 0)
        return 1;
    // A written "0" differs from a missing number: the callers pass 1 for colspan and 65534 for
    // rowspan.
    return number == 0 ? zero : number;
}

}  // namespace

bool Arranger::startsRowOrCell(const TagView& tag)
{
    // An end tag never opens a table. Outside one the result is false, and the callers write a
    // line break instead.
    if (tag.tag.closing)
        return table.isOpen();
    // A cell ends where the next begins, with the style it gave.
    styles.close("td");
    styles.close("th");
    if (!table.isOpen())
        table.openWithoutTable();
    return true;
}

void Arranger::row(const TagView& tag)
{
    if (startsRowOrCell(tag))
        table.row(tag.tag.closing);
    else
        breakLine();
}

void Arranger::cell(const TagView& tag)
{
    if (!startsRowOrCell(tag)) {
        breakLine();
        return;
    }
    if (tag.tag.closing)
        table.cell(true);
    else
        table.cell(false, spanOf(tag.text, "colspan", 1, 1000), spanOf(tag.text, "rowspan", 65534, 65534));
}

void Arranger::finishTable()
{
    const TableBuffer::Written done = table.take();
    // newBlock separates the table from the item's text, so no further break may be waiting.
    if (inItem())
        continuation = Continuation::none;
    newBlock();
    if (!done.loose.empty()) {
        writePrefix();
        out.append(done.loose);
        newLine();
    }
    // Each row begins with the full prefix, which keeps the table inside its item or quote.
    for (const std::string& line : done.lines) {
        newLine();
        writePrefix();
        out.append(line);
    }
    newBlock();
}

}  // namespace clipmara
