#include "platform/x11/KeySymbols.h"

#include <array>
#include <utility>

namespace clipmara::KeySymbols {

namespace {

constexpr std::uint16_t shiftMask = 0x01;
constexpr std::uint16_t controlMask = 0x04;
constexpr std::uint16_t mod1Mask = 0x08;  // Alt
constexpr std::uint16_t mod4Mask = 0x40;  // Super

// Keys whose keysym is not their Latin-1 code.
constexpr std::array<std::pair<int, std::uint32_t>, 19> special{{
    {Qt::Key_Escape, 0xff1b},
    {Qt::Key_Tab, 0xff09},
    {Qt::Key_Backspace, 0xff08},
    {Qt::Key_Return, 0xff0d},
    {Qt::Key_Enter, 0xff8d},
    {Qt::Key_Insert, 0xff63},
    {Qt::Key_Delete, 0xffff},
    {Qt::Key_Pause, 0xff13},
    {Qt::Key_Print, 0xff61},
    {Qt::Key_Home, 0xff50},
    {Qt::Key_End, 0xff57},
    {Qt::Key_Left, 0xff51},
    {Qt::Key_Up, 0xff52},
    {Qt::Key_Right, 0xff53},
    {Qt::Key_Down, 0xff54},
    {Qt::Key_PageUp, 0xff55},
    {Qt::Key_PageDown, 0xff56},
    {Qt::Key_Menu, 0xff67},
    {Qt::Key_Space, 0x20},
}};

std::optional<std::uint32_t> keysym(int key)
{
    for (const auto& [qtKey, sym] : special)
        if (qtKey == key)
            return sym;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return 0xffbe + static_cast<std::uint32_t>(key - Qt::Key_F1);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<std::uint32_t>(key - Qt::Key_A + 'a');
    // Digits and punctuation: Qt's code is the character's, and so is the keysym.
    if (key > 0x20 && key < 0x7f)
        return static_cast<std::uint32_t>(key);
    return std::nullopt;
}

}  // namespace

std::optional<X11Key> fromQt(QKeyCombination combination)
{
    const auto sym = keysym(combination.key());
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    std::uint16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= shiftMask;
    if (modifiers & Qt::ControlModifier)
        mask |= controlMask;
    if (modifiers & Qt::AltModifier)
        mask |= mod1Mask;
    if (modifiers & Qt::MetaModifier)
        mask |= mod4Mask;
    if (!sym || (mask & ~shiftMask) == 0)
        return std::nullopt;
    return X11Key{*sym, mask};
}

}  // namespace clipmara::KeySymbols
