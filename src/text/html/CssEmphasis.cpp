#include "text/html/CssEmphasis.h"

#include "base/Utf8.h"

#include <array>
#include <charconv>

namespace clipmara::CssEmphasis {

namespace {

enum class Property { fontWeight, fontStyle, textDecoration };

struct NamedProperty {
    std::string_view name;
    Property property;
};

// Names must be lower case here, because equalsNoCase folds only the text from the style. Two
// names may share a property, as the text-decoration pair does.
constexpr std::array<NamedProperty, 4> properties{{
    {"font-weight", Property::fontWeight},
    {"font-style", Property::fontStyle},
    {"text-decoration", Property::textDecoration},
    {"text-decoration-line", Property::textDecoration},
}};

struct Keyword {
    std::string_view word;
    bool on;
};

constexpr std::array<Keyword, 4> weightKeywords{
    {{"bold", true}, {"bolder", true}, {"normal", false}, {"lighter", false}}};
constexpr std::array<Keyword, 3> styleKeywords{{{"italic", true}, {"oblique", true}, {"normal", false}}};
// Numeric weights from this one on look bold.
constexpr int boldWeight = 600;

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_';
}

// Only `a` is folded, so `b` has to be lower case already.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != b[i])
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text)
{
    return Utf8::trim(text, [](char32_t c) { return c < 0x80 && isSpace(static_cast<char>(c)); });
}

// Calls `visit` with each word of a value ("var(--w, 600)" gives "var", "--w", "600") until it
// returns true.
template <typename Visit> void forEachWord(std::string_view value, Visit visit)
{
    std::size_t at = 0;
    while (at < value.size()) {
        if (!isWordChar(value[at])) {
            ++at;
            continue;
        }
        const std::size_t begin = at;
        while (at < value.size() && isWordChar(value[at]))
            ++at;
        if (visit(value.substr(begin, at - begin)))
            return;
    }
}

// The first word that decides wins and unknown words are passed over: "var(--w, 600)" skips "var"
// and "--w", then 600 gives true. Without a deciding word the result is empty, which is not the
// same as false. `numeric` is off for properties where a bare number says nothing.
template <std::size_t N>
std::optional<bool> keywordValue(std::string_view value, const std::array<Keyword, N>& keywords, bool numeric)
{
    std::optional<bool> result;
    forEachWord(value, [&](std::string_view word) {
        for (const Keyword& keyword : keywords) {
            if (equalsNoCase(word, keyword.word)) {
                result = keyword.on;
                return true;
            }
        }
        int weight = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), weight);
        // The number must fill the whole word and fit an int, so "700px" and an overflowing run of
        // digits are passed over.
        if (numeric && error == std::errc() && end == word.data() + word.size()) {
            result = weight >= boldWeight;
            return true;
        }
        return false;
    });
    return result;
}

bool hasWord(std::string_view value, std::string_view wanted)
{
    bool found = false;
    // The assignment is also the return value, so the scan stops at the first match and a later
    // word can't reset `found`.
    forEachWord(value, [&](std::string_view word) { return found = equalsNoCase(word, wanted); });
    return found;
}

}  // namespace

Emphasis fromStyle(std::string_view style)
{
    Emphasis emphasis;
    while (!style.empty()) {
        const std::size_t end = std::min(style.find(';'), style.size());
        const std::string_view declaration = style.substr(0, end);
        // Moves on before any `continue` below, so each round shortens the text. The clamp covers
        // a last declaration without ";": "font-weight:700" has 15 characters, and end + 1 would
        // be 16.
        style.remove_prefix(std::min(end + 1, style.size()));
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string_view name = trimmed(declaration.substr(0, colon));
        const std::string_view value = declaration.substr(colon + 1);
        for (const NamedProperty& known : properties) {
            if (!equalsNoCase(name, known.name))
                continue;
            switch (known.property) {
            case Property::fontWeight:
                // The last declaration that decides wins: "font-weight:bold;font-weight:400" ends
                // as false. One without a known word leaves the earlier result alone.
                if (const auto bold = keywordValue(value, weightKeywords, true))
                    emphasis.bold = bold;
                break;
            case Property::fontStyle:
                if (const auto italic = keywordValue(value, styleKeywords, false))
                    emphasis.italic = italic;
                break;
            case Property::textDecoration:
                emphasis.strike = emphasis.strike || hasWord(value, "line-through");
                break;
            }
        }
    }
    return emphasis;
}

}  // namespace clipmara::CssEmphasis
