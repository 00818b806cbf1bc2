#pragma once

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

    // The form for the current language; English for any code other than the four.
    std::string_view current() const;
};

// A row of a keyed table.
struct KeyedText {
    std::string_view key;
    LocalizedText text;
};

// The text for the key in the current language; a key the table does not know comes back as itself.
std::string lookup(std::span<const KeyedText> table, std::string_view key);

// The same text in the current language, whichever of the five languages `text` is in; a text the
// table does not hold comes back as itself.
std::string relabel(std::span<const KeyedText> table, std::string_view text);

}  // namespace clipmara
