#pragma once

#include <optional>
#include <string_view>

namespace clipmara {

// How links are written around in prose, chat and Markdown.
namespace LinkText {

// What a text wraps as a link, the way people mark one off: "<…>", "(…)", quotes ("…", '…', “…”,
// ‘…’, «…», 「…」, `…`), or a Markdown link or image "[the docs](…)" (its title left out). Nothing
// when the text is not wrapped, or wraps nothing.
std::optional<std::string_view> unwrapped(std::string_view text);

}  // namespace LinkText

}  // namespace clipmara
