#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace clipmara {

// What the application does with each copy.
enum class PasteMode {
    disabled,  // ignores the clipboard
    plainText,  // purifies and writes back
    cuewise,  // recognises and offers actions
};

namespace PasteModes {

inline constexpr std::array<PasteMode, 3> allCases{PasteMode::disabled, PasteMode::plainText, PasteMode::cuewise};

// "disabled", "plainText", "cuewise": also the mode text of history entries.
std::string_view rawValue(PasteMode mode);
// Exactly one of the three raw values, case-sensitive; nothing for anything else.
std::optional<PasteMode> fromRawValue(std::string_view raw);

}  // namespace PasteModes

}  // namespace clipmara
