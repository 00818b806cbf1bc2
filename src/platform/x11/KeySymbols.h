#pragma once

#include <QKeyCombination>

#include <cstdint>
#include <optional>

// The X11 side of a key combination: the keysym of its key and the core modifier mask.
namespace clipmara::KeySymbols {

struct X11Key {
    std::uint32_t keysym = 0;
    std::uint16_t modifiers = 0;
};

// Empty for a key X11 has no keysym for here, or a combination without modifiers (a global grab of
// a bare key would take it from every program).
std::optional<X11Key> fromQt(QKeyCombination combination);

// The modifier bits that locks add (Caps Lock, Num Lock on Mod2, Scroll Lock on Mod5): the grab
// is made with each combination of them, and they are ignored when a press comes in.
inline constexpr std::uint16_t lockMask = 0x02;
inline constexpr std::uint16_t numLockMask = 0x10;
inline constexpr std::uint16_t scrollLockMask = 0x80;

}  // namespace clipmara::KeySymbols
