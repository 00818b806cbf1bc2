#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Inline formatting of htmlToMarkdown: the open inline elements with the emphasis each gives, and
// the writer that puts Markdown markers around the text.
//
// Markers are written lazily, right before the next visible text, so that white space stays
// outside them, empty elements leave nothing, adjacent elements of the same kind merge, and every
// marker is closed at the end of a block and opened again in the next one.
namespace clipmara::MarkdownInline {

enum Effect : std::size_t { link, bold, italic, strike, effectCount };

struct Style {
    // One more than the depth of the element that began each effect; 0 while it is off.
    std::array<std::size_t, effectCount> since{};
    std::size_t linkFrame = 0;  // the element of the innermost link, while `since[link]` is set
};

struct Emphasis {
    std::optional<bool> bold;
    std::optional<bool> italic;
    bool strike = false;
    std::optional<std::string> href;
};

// The open inline elements, innermost last; each holds the style inside it.
class Styles {
public:
    void open(std::string_view name, const Emphasis& emphasis);
    // Closes the innermost open element of that name and those inside it; nothing if none is open.
    void close(std::string_view name);
    bool isOpen(std::string_view name) const;
    // The depth of the innermost open element of that name, if one is open.
    std::optional<std::size_t> innermost(std::string_view name) const;

    std::size_t depth() const { return frames.size(); }
    const Style& current() const;
    // The style around the element at that depth.
    const Style& outside(std::size_t depth) const;
    std::uint64_t serialOf(std::size_t depth) const { return frames[depth].serial; }
    const std::string& hrefOf(std::size_t depth) const { return frames[depth].href; }

private:
    struct Frame {
        std::string name;
        Style style;
        std::uint64_t serial;
        std::string href;
    };
    static constexpr std::size_t maxDepth = 4096;
    std::vector<Frame> frames;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> openCount;
    std::uint64_t nextSerial = 1;
};

class Writer {
public:
    // White space between two pieces of text: written before the next one, outside any marker
    // that closes or opens there.
    void space(std::string_view whitespace);
    void dropSpace() { pending.clear(); }
    // The end of a block, a line or a cell: every marker closed, pending space dropped.
    void closeAll(std::string& sink);
    // Visible text in the style, escaped; `boldIsInherent` where headings and header cells are
    // bold anyway.
    void text(std::string& sink, std::string_view text, const Styles& styles, const Style& style, bool boldIsInherent,
        bool& lineStart, bool inTable);
    // Markdown that is already written (an image, a code span, an inline HTML tag) in the style.
    // No closing marker goes into it; one that must not stand right after an end tag such as
    // "</sup>" goes before it.
    void atom(std::string& sink, std::string_view markdown, const Styles& styles, const Style& style,
        bool boldIsInherent, bool& lineStart, bool endTag = false);

private:
    struct Marker {
        Effect effect;
        std::uint64_t serial;  // the link's element; 0 for emphasis, so that adjacent elements merge
        std::size_t frame;  // the link's element while it is only wanted
        std::string href;
        std::size_t after;  // where the text inside begins in the sink
    };
    std::vector<Marker> written;
    std::vector<Marker> scratch;  // what the next text wants, kept to spare allocations
    std::string pending;
    std::size_t endTagBegin = 0;  // where the last end tag written as an atom begins
    std::size_t endTagEnd = 0;  // and ends; 0 when none was

    std::vector<Marker>& desired(const Styles& styles, const Style& style, bool boldIsInherent);
    std::size_t closeDown(std::string& sink, const std::vector<Marker>& wanted, char32_t next);
    void flushSpace(std::string& sink, bool& lineStart);
    void openFrom(std::string& sink, const Styles& styles, std::vector<Marker>& wanted, std::size_t from);
};

}  // namespace clipmara::MarkdownInline
