#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara {

enum class RegexOptions {
    none,
    caseInsensitive,
    caseInsensitiveDotAll,  // case-insensitive, and "." also matches line terminators
};

// A byte range [begin, end) of the UTF-8 text that was matched.
struct TextRange {
    std::size_t begin = 0;
    std::size_t end = 0;

    std::size_t length() const { return end - begin; }
    std::string_view of(std::string_view text) const { return text.substr(begin, end - begin); }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

struct RegexMatch {
    // Group 0 is the whole match; a group that took no part in the match has no range.
    std::vector<std::optional<TextRange>> groups;

    const TextRange& range() const { return *groups.front(); }
    std::optional<TextRange> group(std::size_t index) const
    {
        return index < groups.size() ? groups[index] : std::nullopt;
    }
    // The text of a group, or nothing when the group is absent.
    std::optional<std::string_view> text(std::string_view subject, std::size_t index) const
    {
        auto found = group(index);
        return found ? std::optional(found->of(subject)) : std::nullopt;
    }
};

// An ICU regular expression over UTF-8 text. Semantics are ICU's: \s is any Unicode white space,
// \d any Unicode decimal digit, $ also matches before one final line terminator.
// Ill-formed UTF-8 is read as U+FFFD; ranges are byte offsets into the text given.
// A pattern that fails to compile gives a Regex whose isValid() is false: it finds nothing and
// replaceAll returns the text unchanged. Not for use by two threads at once.
class Regex {
public:
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::none);

    bool isValid() const { return compiled != nullptr; }

    std::optional<RegexMatch> firstMatch(std::string_view text) const;
    // Left to right, not overlapping.
    std::vector<RegexMatch> allMatches(std::string_view text) const;
    // Every match replaced by the template, in which $1, $2 … stand for the groups and \ escapes.
    // The result is always well-formed UTF-8.
    std::string replaceAll(std::string_view text, std::string_view replacementTemplate) const;
    // The range of the first match, or nothing.
    std::optional<TextRange> search(std::string_view text) const;
    bool matches(std::string_view text) const { return search(text).has_value(); }

private:
    struct Compiled;
    std::shared_ptr<Compiled> compiled;
};

}  // namespace clipmara
