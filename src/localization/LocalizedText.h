#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

namespace clipmara {

// One user-visible text in the five interface languages.
struct LocalizedText {
    std::string_view english;
    std::string_view chinese;
    std::string_view japanese;
    std::string_view french;
    std::string_view german;

    // The form for the current language.
    std::string_view current() const;
    // Whether it has a form in every language.
    constexpr bool complete() const
    {
        return !english.empty() && !chinese.empty() && !japanese.empty() && !french.empty() && !german.empty();
    }
    constexpr bool operator==(const LocalizedText&) const = default;
};

// A row of a table, with its key for the reader.
struct KeyedText {
    std::string_view key;
    LocalizedText text;

    constexpr bool complete() const { return !key.empty() && text.complete(); }
};

// Whether every row holds its text in all five languages. A table sized by its enumeration leaves a
// row it was not given empty; asserted at compile time, this makes a missing text a build error.
template <typename Rows> constexpr bool everyRowComplete(const Rows& rows)
{
    return std::ranges::all_of(rows, [](const auto& row) { return row.complete(); });
}

// The same text in the current language, whichever of the five languages `text` is in; a text the
// table does not hold comes back as itself.
std::string relabel(std::span<const KeyedText> table, std::string_view text);

}  // namespace clipmara
