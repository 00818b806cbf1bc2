#include "platform/linux/PasteKeystrokes.h"

namespace clipmara::PasteKeystrokes {

std::vector<Stroke> forChord(PasteKeys::Chord chord, std::uint32_t startTime)
{
    std::vector<Key> modifiers{control};
    if (chord == PasteKeys::Chord::ctrlShiftV)
        modifiers.push_back(shift);
    const auto maskOf = [](const Key& key) { return key.evdev == shift.evdev ? shiftMask : controlMask; };

    std::vector<Stroke> strokes;
    std::uint32_t time = startTime;
    std::uint32_t held = 0;
    for (const Key& key : modifiers) {
        held |= maskOf(key);
        strokes.push_back({key, true, held, time++});
    }
    strokes.push_back({v, true, held, time++});
    strokes.push_back({v, false, held, time++});
    for (auto key = modifiers.rbegin(); key != modifiers.rend(); ++key) {
        held &= ~maskOf(*key);
        strokes.push_back({*key, false, held, time++});
    }
    return strokes;
}

std::string keymap()
{
    // Written out rather than compiled from the system's layouts: the compositor hands this keymap
    // to the focused program, which must read V as V whatever layout the user types with.
    return R"(xkb_keymap {
xkb_keycodes "clipmara" {
    minimum = 8;
    maximum = 255;
    <LCTL> = 37;
    <LFSH> = 50;
    <AB04> = 55;
};
xkb_types "clipmara" {
    type "ONE_LEVEL" {
        modifiers = none;
        level_name[Level1] = "Any";
    };
    type "ALPHABETIC" {
        modifiers = Shift+Lock;
        map[Shift] = Level2;
        map[Lock] = Level2;
        level_name[Level1] = "Base";
        level_name[Level2] = "Caps";
    };
};
xkb_compatibility "clipmara" {
    interpret Any+AnyOf(all) {
        action = SetMods(modifiers=modMapMods,clearLocks);
    };
};
xkb_symbols "clipmara" {
    key <LCTL> { type = "ONE_LEVEL", [ Control_L ] };
    key <LFSH> { type = "ONE_LEVEL", [ Shift_L ] };
    key <AB04> { type = "ALPHABETIC", [ v, V ] };
    modifier_map Control { <LCTL> };
    modifier_map Shift { <LFSH> };
};
};
)";
}

}  // namespace clipmara::PasteKeystrokes
