#include "text/markdown/ScriptCharacters.h"

#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace clipmara::ScriptCharacters {

namespace {

using Pair = std::pair<char32_t, char32_t>;

// Those of the Superscripts and Subscripts block and of Latin-1; the modifier letters of the IPA
// are left out: fonts draw them as phonetic letters, not as raised text.
constexpr std::array superscripts{
    Pair{U'0', U'⁰'},
    Pair{U'1', U'¹'},
    Pair{U'2', U'²'},
    Pair{U'3', U'³'},
    Pair{U'4', U'⁴'},
    Pair{U'5', U'⁵'},
    Pair{U'6', U'⁶'},
    Pair{U'7', U'⁷'},
    Pair{U'8', U'⁸'},
    Pair{U'9', U'⁹'},
    Pair{U'+', U'⁺'},
    Pair{U'-', U'⁻'},
    Pair{U'−', U'⁻'},
    Pair{U'=', U'⁼'},
    Pair{U'(', U'⁽'},
    Pair{U')', U'⁾'},
    Pair{U'i', U'ⁱ'},
    Pair{U'n', U'ⁿ'},
};
constexpr std::array subscripts{
    Pair{U'0', U'₀'},
    Pair{U'1', U'₁'},
    Pair{U'2', U'₂'},
    Pair{U'3', U'₃'},
    Pair{U'4', U'₄'},
    Pair{U'5', U'₅'},
    Pair{U'6', U'₆'},
    Pair{U'7', U'₇'},
    Pair{U'8', U'₈'},
    Pair{U'9', U'₉'},
    Pair{U'+', U'₊'},
    Pair{U'-', U'₋'},
    Pair{U'−', U'₋'},
    Pair{U'=', U'₌'},
    Pair{U'(', U'₍'},
    Pair{U')', U'₎'},
    Pair{U'a', U'ₐ'},
    Pair{U'e', U'ₑ'},
    Pair{U'o', U'ₒ'},
    Pair{U'x', U'ₓ'},
    Pair{U'ə', U'ₔ'},
    Pair{U'h', U'ₕ'},
    Pair{U'k', U'ₖ'},
    Pair{U'l', U'ₗ'},
    Pair{U'm', U'ₘ'},
    Pair{U'n', U'ₙ'},
    Pair{U'p', U'ₚ'},
    Pair{U's', U'ₛ'},
    Pair{U't', U'ₜ'},
};

template <std::size_t N> std::optional<char32_t> find(const std::array<Pair, N>& table, char32_t c)
{
    const auto found = std::find_if(table.begin(), table.end(), [c](const Pair& pair) { return pair.first == c; });
    return found != table.end() ? std::optional<char32_t>(found->second) : std::nullopt;
}

}  // namespace

std::optional<std::string> converted(std::string_view text, Script script)
{
    if (text.empty())
        return std::nullopt;
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8::Decoded decoded = Utf8::decode(text, at);
        const auto mapped =
            script == Script::superscript ? find(superscripts, decoded.codePoint) : find(subscripts, decoded.codePoint);
        if (!mapped)
            return std::nullopt;
        Utf8::append(out, *mapped);
        at += decoded.length;
    }
    return out;
}

}  // namespace clipmara::ScriptCharacters
