#pragma once

#include "platform/linux/PasteKeys.h"

#include <cstdint>
#include <string>
#include <vector>

// The paste chord as a virtual keyboard types it: the keys it uses, a keymap that names only them,
// and the presses and releases in order, each with the modifier state it leaves behind. The same
// strokes serve every way a desktop offers to send keys: evdev codes (KWin's fake input), keymap
// codes with a keymap of our own (the virtual keyboard protocol) or keysyms (the RemoteDesktop portal).
namespace clipmara::PasteKeystrokes {

struct Key {
    std::uint32_t evdev;  // the kernel's code (linux/input-event-codes.h)
    std::uint32_t keysym;
};

inline constexpr Key control{29, 0xffe3};  // KEY_LEFTCTRL, Control_L
inline constexpr Key shift{42, 0xffe1};  // KEY_LEFTSHIFT, Shift_L
inline constexpr Key v{47, 0x0076};  // KEY_V, v

// Depressed-modifier bits in the keymap below: xkb gives the real modifiers fixed places.
inline constexpr std::uint32_t shiftMask = 1u << 0;
inline constexpr std::uint32_t controlMask = 1u << 2;

struct Stroke {
    Key key;
    bool pressed;
    // The depressed modifiers once this stroke is done, as the keymap below counts them.
    std::uint32_t modifiers;
    // Milliseconds on the sender's clock; strokes never share a time, so none looks simultaneous.
    std::uint32_t time;
};

// Modifiers down first, then V down and up, then the modifiers up in reverse order.
std::vector<Stroke> forChord(PasteKeys::Chord chord, std::uint32_t startTime);

// An xkb keymap in text form (XKB_KEYMAP_FORMAT_TEXT_V1, the form the protocol carries) with the
// three keys, their levels and modifier maps; keymap codes are evdev codes plus 8.
std::string keymap();

}  // namespace clipmara::PasteKeystrokes
