#pragma once

#include <optional>
#include <string_view>

// Emphasis that an inline style attribute gives, the way office suites and webmail write bold and
// italic ("font-weight:700", "font-style:italic"). Style sheets are not read.
namespace clipmara::CssEmphasis {

struct Emphasis {
    std::optional<bool> bold;  // set when the style says either way
    std::optional<bool> italic;
    bool strike = false;
};

Emphasis fromStyle(std::string_view style);

}  // namespace clipmara::CssEmphasis
