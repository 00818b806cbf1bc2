// The text an HTML fragment shows, read with the rules of the Markdown conversion: which elements
// are blocks, which show nothing, which hold code.
#include "text/TextProcessor.h"
#include "text/html/HtmlTag.h"
#include "text/markdown/CodeBlocks.h"
#include "text/markdown/MarkdownRules.h"
#include "base/Utf8.h"

namespace clipmara {

namespace {

using MarkdownRules::Flow;

constexpr std::size_t npos = std::string_view::npos;

bool isHtmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Lines of text as a browser lays them out: white space runs shown as one space, none at the
// start or end of a line.
class ShownLines {
public:
    void text(std::string_view decoded)
    {
        for (char c : decoded) {
            if (isHtmlSpace(c)) {
                space = true;
                continue;
            }
            if (space && !atLineStart())
                out.push_back(' ');
            space = false;
            out.push_back(c);
        }
    }

    // Code as it stands, on lines of its own.
    void verbatim(std::string_view code)
    {
        endLine();
        while (code.ends_with('\n') || code.ends_with('\r'))
            code.remove_suffix(1);
        out.append(code);
        endLine();
    }

    void lineBreak()
    {
        dropTrailingSpace();
        out.push_back('\n');
        space = false;
    }

    void endLine()
    {
        dropTrailingSpace();
        if (!out.empty() && out.back() != '\n')
            out.push_back('\n');
        space = false;
    }

    // Cells of a row stand apart by a tab, as browsers copy them, empty ones too.
    void nextCell()
    {
        dropTrailingSpace();
        if (!firstCell)
            out.push_back('\t');
        firstCell = false;
        space = false;
    }

    void endRow()
    {
        endLine();
        firstCell = true;
    }

    std::string take()
    {
        dropTrailingSpace();
        while (out.ends_with('\n'))
            out.pop_back();
        return std::move(out);
    }

private:
    std::string out;
    bool space = false;
    bool firstCell = true;

    bool atLineStart() const { return out.empty() || out.back() == '\n' || out.back() == '\t'; }
    void dropTrailingSpace()
    {
        while (out.ends_with(' '))
            out.pop_back();
    }
};

void appendText(ShownLines& lines, std::string_view raw)
{
    if (raw.find('&') == npos)
        lines.text(raw);
    else
        lines.text(TextProcessor::decodeHTMLEntities(raw));
}

std::string shownText(std::string_view html)
{
    ShownLines lines;
    MarkdownRules::HiddenEnds hidden;
    HtmlTag::walk(
        html, [&](std::string_view text) { appendText(lines, text); },
        [&](const HtmlTag::Tag& tag) {
            const MarkdownRules::Rule& rule = MarkdownRules::ruleFor(tag.name);
            switch (rule.flow) {
            case Flow::hidden:
                if (const std::size_t end = tag.closing ? npos : hidden.after(html, tag, rule); end != npos)
                    return end;
                break;
            case Flow::code:
                if (!tag.closing) {
                    const CodeBlocks::Read code = CodeBlocks::read(html, tag.end);
                    lines.verbatim(code.code);
                    return code.end;
                }
                break;
            case Flow::lineBreak:
                lines.lineBreak();
                break;
            case Flow::tablePart:
                if (tag.name != "td" && tag.name != "th")
                    lines.endRow();
                else if (!tag.closing)
                    lines.nextCell();
                break;
            case Flow::block:
                lines.endLine();
                break;
            case Flow::inlineSpan:
            case Flow::empty:
                break;
            }
            return tag.end;
        });
    return lines.take();
}

}  // namespace

std::string TextProcessor::htmlToPlainText(std::string_view htmlData)
{
    if (Utf8::isValid(htmlData))
        return shownText(extractFragmentHTML(htmlData));
    return shownText(extractFragmentHTML(Utf8::sanitized(htmlData)));
}

}  // namespace clipmara
