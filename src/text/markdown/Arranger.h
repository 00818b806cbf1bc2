#pragma once

#include "text/html/HtmlTag.h"
#include "text/markdown/LinePrefix.h"
#include "text/markdown/MarkdownInline.h"
#include "text/markdown/MarkdownRules.h"
#include "text/markdown/TableBuffer.h"
#include "text/markdown/WordLists.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara {

struct Arranged {
    std::string markdown;  // with the marker bytes of MarkdownMarkers
    bool hasWords;  // false when nothing but images (or nothing) was written
};

// The one pass over the tags of htmlToMarkdown. Each tag does what its rule (MarkdownRules) says;
// the rules call the public members below. Lists and quotes stand on the line prefix, inline
// elements on the stack of MarkdownInline, the outermost table in the table buffer.
class Arranger {
public:
    // The HTML must be UTF-8.
    explicit Arranger(std::string_view text);
    Arranged run();

    using TagView = MarkdownRules::TagView;
    void paragraph(const TagView&);
    void lineBreak(const TagView&);
    void breakLine(const TagView&) { breakLine(); }
    void openHeading(const TagView&);
    void closeHeading(const TagView&);
    void openList(const TagView&);
    void closeList(const TagView&) { closeList(); }
    void openItem(const TagView&) { openItem(); }
    void closeItem(const TagView&);
    void openQuote(const TagView&);
    void closeQuote(const TagView&);
    void openTable(const TagView&) { table.openTable(); }
    void closeTable(const TagView&);
    void row(const TagView&);
    void cell(const TagView&);
    void codeBlock(const TagView&);
    void image(const TagView&);
    void checkbox(const TagView&);
    void openScript(const TagView&);

private:
    // Where the next text of a list item goes: on the same line, on a line of its own (after a
    // hard break for a <br>), or after an empty line (which alone ends a paragraph or a nested
    // list in Markdown).
    enum class Continuation { none, line, hardLine, paragraph };
    struct List {
        bool ordered;
        int count = 0;
        bool itemOpen = false;
        // "*" and ")" in place of "-" and ".": a list right after another of its kind would
        // otherwise continue it.
        bool otherDelimiter = false;
    };
    // The last list item began: where its marker stands, the prefix of its lines, the lists around it.
    struct ItemStart {
        std::size_t markerBegin = 0;
        std::size_t markerEnd = std::string::npos;
        std::size_t contentBegin = std::string::npos;  // after the marker and the quotes that follow it
        std::size_t prefixSize = 0;
        std::size_t depth = 0;
    };

    std::string_view text;
    std::optional<std::size_t> resumeAt;  // where the pass goes on when a rule read past its tag
    MarkdownRules::HiddenEnds hidden;
    std::string out;
    std::string pending;  // raw text since the last tag
    bool hasWords = false;  // anything but images was written

    // Lines and their prefixes.
    LinePrefix prefix;
    bool needPrefix = false;  // a line began that has not had its prefix yet
    bool lineStart = true;  // nothing visible on the current line yet
    // A <br> in running text: the hard break is written once text follows on the same block, so
    // that none ends a block (where its backslash would show).
    bool hardBreakPending = false;

    // Lists.
    std::vector<List> lists;
    bool lineHasText = false;  // the current list line holds text
    Continuation continuation = Continuation::none;
    ItemStart lastItem;
    std::optional<List> lastList;  // the last outermost list, and where it ended
    std::size_t lastListEnd = 0;
    WordLists word;

    // Headings.
    int headingLevel = 0;
    std::array<std::size_t, 7> lastHeadingEnd{};
    std::optional<std::size_t> headingText;  // where the text of the heading line begins, while it is open

    TableBuffer table;

    // Inline elements.
    MarkdownInline::Styles styles;
    MarkdownInline::Writer writer;
    std::optional<std::size_t> codeDepth;  // the depth of the open inline code element
    std::string code;  // its text so far
    // The <sub> and <sup> written as inline HTML that are open, with the depth of their element.
    std::vector<std::pair<std::string, std::size_t>> scripts;

    bool inItem() const { return !lists.empty() && lists.back().itemOpen; }
    bool boldIsInherent() const { return headingLevel > 0 || (table.inCell() && table.inHeaderRow()); }
    std::string& sink() { return table.isOpen() ? table.sink() : out; }

    void handleTag(const HtmlTag::Tag& tag);
    void blockTag(const MarkdownRules::Rule& rule, const TagView& tag);
    void inlineTag(const MarkdownRules::Rule& rule, const TagView& tag);

    void findHeadingEnds();
    void writePrefix(std::size_t dropped = 0);
    bool atItemStart() const;
    void padItemMarker();
    void endHeadingLine();
    void newBlock();
    void newLine();
    void breakLine(Continuation inItemAs = Continuation::line);

    void takeText(std::string_view piece);
    void flushText(std::string_view raw);
    void appendText(std::string_view raw);
    void appendCode(const std::string& block);
    void beginContent();
    void appendAtom(const std::string& markdown, const MarkdownInline::Style& style);
    void endCode();
    void closeScripts(std::size_t depth);

    static int startOfList(std::string_view tagText);
    void openList(bool ordered, int start);
    void closeList();
    void openItem();
    void startWordItem(bool ordered);
    void endWordLists();
    bool startsRowOrCell(const TagView& tag);
    void finishTable();
};

}  // namespace clipmara
