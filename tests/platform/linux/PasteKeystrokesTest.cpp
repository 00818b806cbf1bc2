#include "platform/linux/PasteKeystrokes.h"

#include <gtest/gtest.h>

#include <xkbcommon/xkbcommon.h>

#include <memory>

using namespace clipmara;

namespace {

struct Keymap {
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context{
        xkb_context_new(
            static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES)),
        xkb_context_unref};
    std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap{
        xkb_keymap_new_from_string(
            context.get(), PasteKeystrokes::keymap().c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS),
        xkb_keymap_unref};
};

}  // namespace

// What a program reading our keymap sees: the keysym of every stroke, the modifiers xkb itself
// derives from the keys (which must be the ones we announce), and Ctrl held while V goes down.
TEST(PasteKeystrokesTest, TheKeymapCompilesAndEachChordReadsAsCtrlVOrCtrlShiftV)
{
    const Keymap compiled;
    ASSERT_NE(compiled.keymap, nullptr);
    EXPECT_EQ(1u << xkb_keymap_mod_get_index(compiled.keymap.get(), XKB_MOD_NAME_CTRL), PasteKeystrokes::controlMask);
    EXPECT_EQ(1u << xkb_keymap_mod_get_index(compiled.keymap.get(), XKB_MOD_NAME_SHIFT), PasteKeystrokes::shiftMask);

    const struct {
        PasteKeys::Chord chord;
        std::size_t strokes;
        xkb_keysym_t vAs;
        std::uint32_t heldWithV;
    } cases[] = {
        {PasteKeys::Chord::ctrlV, 4, XKB_KEY_v, PasteKeystrokes::controlMask},
        {PasteKeys::Chord::ctrlShiftV, 6, XKB_KEY_V, PasteKeystrokes::controlMask | PasteKeystrokes::shiftMask},
    };
    for (const auto& row : cases) {
        std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state(
            xkb_state_new(compiled.keymap.get()), xkb_state_unref);
        const std::vector<PasteKeystrokes::Stroke> strokes = PasteKeystrokes::forChord(row.chord, 1000);
        ASSERT_EQ(strokes.size(), row.strokes);
        std::uint32_t lastTime = 999;
        int vPresses = 0;
        for (const PasteKeystrokes::Stroke& stroke : strokes) {
            const xkb_keycode_t code = stroke.key.evdev + 8;
            if (stroke.pressed && stroke.key.evdev == PasteKeystrokes::v.evdev) {
                ++vPresses;
                EXPECT_EQ(xkb_state_key_get_one_sym(state.get(), code), row.vAs);
                EXPECT_EQ(xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED), row.heldWithV);
            } else if (stroke.pressed) {
                EXPECT_EQ(xkb_state_key_get_one_sym(state.get(), code), stroke.key.keysym);
            }
            xkb_state_update_key(state.get(), code, stroke.pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
            EXPECT_EQ(xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED), stroke.modifiers);
            EXPECT_GT(stroke.time, lastTime);
            lastTime = stroke.time;
        }
        EXPECT_EQ(vPresses, 1);
        // Nothing is left held.
        EXPECT_EQ(strokes.back().modifiers, 0u);
        EXPECT_EQ(xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_EFFECTIVE), 0u);
    }
}

TEST(PasteKeystrokesTest, EveryKeyPressedIsReleasedAfterItInReverseOrder)
{
    for (const PasteKeys::Chord chord : {PasteKeys::Chord::ctrlV, PasteKeys::Chord::ctrlShiftV}) {
        std::vector<std::uint32_t> down;
        for (const PasteKeystrokes::Stroke& stroke : PasteKeystrokes::forChord(chord, 0)) {
            if (stroke.pressed) {
                down.push_back(stroke.key.evdev);
            } else {
                ASSERT_FALSE(down.empty());
                EXPECT_EQ(down.back(), stroke.key.evdev);
                down.pop_back();
            }
        }
        EXPECT_TRUE(down.empty());
    }
}
