#include "text/MarkdownBlocks.h"

#include "text/TextProcessor.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace clipmara::MarkdownBlocks {

namespace {

constexpr std::size_t npos = std::string_view::npos;
// Deeper lists keep this indentation, so that output stays linear in the input.
constexpr std::size_t maxIndentSteps = 8;

bool isAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// One tag from "<" to the next ">".
struct Tag {
    std::size_t begin;
    std::size_t end;  // after the ">"
    bool closing;
    std::string name;  // lower-case ASCII; empty for comments and the like
};

// The tag at a "<", or nothing when no ">" follows (then no later "<" starts a tag either).
std::optional<Tag> tagAt(std::string_view text, std::size_t at)
{
    const std::size_t close = text.find('>', at + 1);
    if (close == npos)
        return std::nullopt;
    Tag tag{at, close + 1, false, {}};
    std::size_t p = at + 1;
    if (p < close && text[p] == '/') {
        tag.closing = true;
        ++p;
    }
    while (p < close && isAsciiAlnum(text[p]))
        tag.name.push_back(asciiLower(text[p++]));
    if (p < close && !Utf8::isPatternSpace(Utf8::decode(text, p).codePoint) && text[p] != '/')
        tag.name.clear();  // "<list>" is no "li"; such a name matters to no rule
    return tag;
}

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

enum class Kind { paragraph, lineBreak, heading, unorderedList, orderedList, listItem, table, row, cell, line, quote, other };

struct NamedKind {
    std::string_view name;
    Kind kind;
};

// Elements whose start and end begin a new line.
constexpr std::array<NamedKind, 26> kinds{{
    {"p", Kind::paragraph}, {"br", Kind::lineBreak},
    {"h1", Kind::heading}, {"h2", Kind::heading}, {"h3", Kind::heading},
    {"h4", Kind::heading}, {"h5", Kind::heading}, {"h6", Kind::heading},
    {"ul", Kind::unorderedList}, {"ol", Kind::orderedList}, {"li", Kind::listItem},
    {"table", Kind::table}, {"tr", Kind::row}, {"td", Kind::cell}, {"th", Kind::cell},
    {"blockquote", Kind::quote},
    {"div", Kind::line}, {"section", Kind::line}, {"article", Kind::line}, {"header", Kind::line},
    {"footer", Kind::line}, {"figure", Kind::line}, {"figcaption", Kind::line}, {"dl", Kind::line},
    {"dt", Kind::line}, {"dd", Kind::line},
}};

Kind kindOf(std::string_view name)
{
    const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const NamedKind& k) { return k.name == name; });
    return found == kinds.end() ? Kind::other : found->kind;
}

bool isBlank(std::string_view text)
{
    return Utf8::trim(text, [](char32_t c) { return Utf8::isPatternSpace(c); }).empty();
}

struct List {
    bool ordered;
    int count = 0;
    bool itemOpen = false;
};

struct Table {
    std::vector<std::vector<std::string>> rows;
    bool rowOpen = false;
    bool cellOpen = false;
    std::string loose;  // text outside the cells, such as a caption
};

// The one pass over the tags: lists on a stack, the outermost table buffered row by row (a table
// inside a cell is flattened into the cell), everything written with the marker bytes.
class Arranger {
public:
    Arranger(std::string_view text, const std::vector<std::string>& codes) : text(text), codes(codes) { findHeadingEnds(); }

    std::string run()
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
            pending.append(text.substr(copied, at - copied));
            copied = tag->end;
            const Kind kind = kindOf(tag->name);
            if (kind != Kind::other) {
                flushText();
                handle(*tag, kind);
            }
            at = text.find('<', copied);
        }
        pending.append(text.substr(copied));
        flushText();
        if (table)
            finishTable();
        return std::move(out);
    }

private:
    std::string_view text;
    const std::vector<std::string>& codes;
    std::size_t nextCode = 0;
    std::string out;
    std::string pending;  // raw text since the last tag that mattered
    std::vector<List> lists;
    std::optional<Table> table;
    int tableDepth = 0;
    int headingLevel = 0;
    bool lineHasText = false;  // the current list line holds text
    // Where the next text of the item goes: on the same line, on a line of its own, or after an
    // empty line (which alone ends a paragraph or a nested list in Markdown).
    enum class Continuation { none, line, paragraph };
    Continuation continuation = Continuation::none;
    std::array<std::size_t, 7> lastHeadingEnd{};

    bool inCell() const { return table && table->cellOpen; }
    bool inItem() const { return !lists.empty() && lists.back().itemOpen; }

    // Where the last "</hN" closing tag of each level stands: a heading without one is no heading.
    void findHeadingEnds()
    {
        for (std::size_t at = text.find("</"); at != npos; at = text.find("</", at + 2)) {
            if (at + 3 < text.size() && (text[at + 2] == 'h' || text[at + 2] == 'H') && text[at + 3] >= '1' && text[at + 3] <= '6')
                lastHeadingEnd[static_cast<std::size_t>(text[at + 3] - '0')] = at + 1;
        }
    }

    void indent(std::size_t steps) { out.append(std::min(steps, maxIndentSteps), indentStep); }

    void flushText()
    {
        if (pending.empty())
            return;
        const std::string decoded = TextProcessor::decodeHTMLEntities(pending);
        pending.clear();
        std::size_t begin = 0;
        for (std::size_t mark = decoded.find(codeMark); mark != npos; mark = decoded.find(codeMark, begin)) {
            appendText(decoded.substr(begin, mark - begin));
            appendCode();
            begin = mark + 1;
        }
        appendText(decoded.substr(begin));
    }

    void appendCode()
    {
        static const std::string none;
        const std::string& code = nextCode < codes.size() ? codes[nextCode] : none;
        ++nextCode;
        if (table && tableDepth > 0) {
            if (table->cellOpen)
                appendCellText(table->rows.back().back(), code);
            return;
        }
        out.push_back(blockBreak);
        out.push_back(codeMark);
        out.append(fenced(code));
        out.push_back(codeMark);
        out.push_back(blockBreak);
        if (inItem())
            continuation = Continuation::paragraph;
    }

    void appendText(std::string_view text)
    {
        if (text.empty())
            return;
        std::string decoded(text);
        if (table && tableDepth > 0) {
            if (table->cellOpen)
                appendCellText(table->rows.back().back(), decoded);
            else if (!isBlank(decoded))
                table->loose.append(decoded).push_back(' ');
            return;
        }
        if (!lists.empty() || headingLevel > 0)
            std::replace_if(decoded.begin(), decoded.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        if (!lists.empty()) {
            if (isBlank(decoded)) {
                if (inItem() && continuation == Continuation::none)
                    out.append(decoded);
                return;
            }
            if (!inItem() || continuation != Continuation::none) {
                out.push_back(continuation == Continuation::paragraph ? blockBreak : lineBreak);
                indent(lists.size());
                continuation = Continuation::none;
            }
            lineHasText = true;
        }
        out.append(decoded);
    }

    static void appendCellText(std::string& cell, std::string_view decoded)
    {
        for (char c : decoded) {
            if (c == '\n' || c == '\r')
                cell.push_back(' ');
            else if (c == '|')
                cell.append("\\|");
            else
                cell.push_back(c);
        }
    }

    // Inside a cell every structure is flattened into its text.
    void spaceInCell() { table->rows.back().back().push_back(' '); }

    // A break inside a list item continues the item on a line of its own, or as a new paragraph.
    void breakLine(Continuation inItemAs = Continuation::line)
    {
        if (inItem()) {
            if (lineHasText)
                continuation = std::max(continuation, inItemAs);
            return;
        }
        out.push_back(lineBreak);
    }

    void handle(const Tag& tag, Kind kind)
    {
        if (kind == Kind::table || (table && tableDepth > 0)) {
            handleInTable(tag, kind);
            return;
        }
        switch (kind) {
        case Kind::paragraph:
            if (inItem())
                breakLine(Continuation::paragraph);
            else
                out.push_back(blockBreak);
            break;
        case Kind::lineBreak:
            if (headingLevel > 0)
                out.push_back(' ');
            else if (inItem())
                breakLine();
            else
                out.push_back('\n');
            break;
        case Kind::heading:
            handleHeading(tag);
            break;
        case Kind::unorderedList:
        case Kind::orderedList:
            handleList(tag, kind == Kind::orderedList);
            break;
        case Kind::listItem:
            handleItem(tag);
            break;
        case Kind::quote:
            if (inItem())
                breakLine(Continuation::paragraph);
            else
                out.push_back(blockBreak);
            break;
        case Kind::row:
        case Kind::cell:
        case Kind::line:
            breakLine();
            break;
        case Kind::table:
        case Kind::other:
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
            out.push_back(blockBreak);
            out.append(static_cast<std::size_t>(level), '#');
            out.push_back(' ');
        } else if (tag.closing && level == headingLevel) {
            headingLevel = 0;
            out.push_back(blockBreak);
        }
    }

    void handleList(const Tag& tag, bool ordered)
    {
        if (!tag.closing) {
            if (lists.empty())
                out.push_back(blockBreak);
            lists.push_back(List{ordered});
            return;
        }
        if (lists.empty())
            return;
        lists.pop_back();
        if (lists.empty()) {
            out.push_back(blockBreak);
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
            out.push_back(blockBreak);
            lists.push_back(List{false});
        }
        List& list = lists.back();
        list.itemOpen = true;
        ++list.count;
        out.push_back(lineBreak);
        indent(lists.size() - 1);
        if (list.ordered)
            out.append(std::to_string(list.count)).append(". ");
        else
            out.append("- ");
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
                    spaceInCell();
                return;
            }
            if (tableDepth == 0)
                return;
            if (--tableDepth == 0)
                finishTable();
            else if (inCell())
                spaceInCell();
            return;
        }
        if (tableDepth > 1) {
            if (inCell())
                spaceInCell();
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
        if (inCell() && kind != Kind::other)
            spaceInCell();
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
        out.push_back(blockBreak);
        if (!done.loose.empty()) {
            out.append(done.loose);
            out.push_back(lineBreak);
        }
        std::size_t columns = 0;
        for (const auto& row : done.rows)
            columns = std::max(columns, row.size());
        for (std::size_t r = 0; r < done.rows.size(); ++r) {
            out.push_back(lineBreak);
            out.append("|");
            for (std::size_t c = 0; c < columns; ++c) {
                out.push_back(' ');
                if (c < done.rows[r].size())
                    out.append(done.rows[r][c]);
                out.append(" |");
            }
            if (r == 0) {
                out.push_back(lineBreak);
                out.append("|");
                for (std::size_t c = 0; c < columns; ++c)
                    out.append(" --- |");
            }
        }
        out.push_back(blockBreak);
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

std::string arrange(std::string_view text, const std::vector<std::string>& codes) { return Arranger(text, codes).run(); }

}  // namespace clipmara::MarkdownBlocks
