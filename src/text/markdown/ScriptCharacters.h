#pragma once

#include <optional>
#include <string>
#include <string_view>

// The characters Unicode has as superscripts and subscripts, for <sup> and <sub> that read the
// same written as such characters ("ax²", "10⁻³", "aₙ₊₁").
namespace clipmara::ScriptCharacters {

enum class Script { superscript, subscript };

// The text with every character as its superscript or subscript form; nothing when one of them
// has none (or the text is empty).
std::optional<std::string> converted(std::string_view text, Script script);

}  // namespace clipmara::ScriptCharacters
