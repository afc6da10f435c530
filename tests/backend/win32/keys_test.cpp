// The Windows window's keys: each virtual key WM_KEYDOWN gives is the key
// code the bindings name, so that a key bound by name and the game's own
// keys arrive as they do in the SDL build.
#include "backend/common/key_translation.h"
#include "input/key_bindings.h"
#include "input/key_codes.h"
#include "input/key_names.h"
#include "state/virtual_keys.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(Win32Keys, VirtualKeysBecomeTheBindingsKeyCodes) {
    struct Case {
        std::uint16_t vk;
        bool extended;
        std::int32_t key;
        const char* name;
    };
    const Case cases[] = {
        {VK_LEFT, true, KeyLeft, "Left"},
        {VK_UP, true, KeyUp, "Up"},
        {VK_RIGHT, true, KeyRight, "Right"},
        {VK_DOWN, true, KeyDown, "Down"},
        {'A', false, KeyA, "A"},
        {'Z', false, 'z', "Z"},
        {'0', false, '0', "0"},
        {'9', false, '9', "9"},
        {VK_F1, false, KeyF1, "F1"},
        {VK_F12, false, KeyF12, "F12"},
        {VK_RETURN, false, KeyReturn, "Return"},
        {VK_RETURN, true, KeyKeypadEnter, "Keypad Enter"},
        {VK_ESCAPE, false, KeyEscape, "Escape"},
        {VK_SPACE, false, KeySpace, "Space"},
        {VK_BACK, false, KeyBackspace, "Backspace"},
        {VK_TAB, false, KeyTab, "Tab"},
        // Keys the bindings cannot name come as nothing.
        {VK_SHIFT, false, 0, ""},
        {VK_CAPITAL, false, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(key_of_virtual_key(c.vk, c.extended), c.key) << c.vk;
        EXPECT_EQ(key_name(c.key), c.name) << c.vk;
    }
}

TEST(Win32Keys, TheGamesKeysReachItAsItsOwnVirtualKeys) {
    const Bindings b = Bindings::defaults();
    for (const std::uint16_t vk : {VkLeft, VkUp, VkRight, VkDown, VkA, VkS, VkX, VkY}) {
        const std::int32_t key = key_of_virtual_key(vk, vk < 'A');
        EXPECT_EQ(key_down_target(b, key, 0), (KeyTarget{KeyTarget::Kind::Game, vk})) << vk;
        EXPECT_EQ(key_up_virtual_key(b, key), vk) << vk;
    }
    EXPECT_EQ(key_down_target(b, key_of_virtual_key(VK_F12, false), 0).kind,
              KeyTarget::Kind::Screenshot);
    EXPECT_EQ(key_down_target(b, key_of_virtual_key(VK_RETURN, false), ModAlt).kind,
              KeyTarget::Kind::Fullscreen);
    EXPECT_EQ(key_down_target(b, key_of_virtual_key('Q', false), ModCtrl).kind,
              KeyTarget::Kind::Quit);
}
