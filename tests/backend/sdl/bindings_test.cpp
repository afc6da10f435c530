// Rebinding: key and button names as SDL spells them, what a key press is
// for under the default and rebound bindings, and a rebound key or button
// reaching the game as the virtual key of its action through the window.
#include "input/controller_keys.h"
#include "input/key_bindings.h"
#include "state/virtual_keys.h"
#include "support/chord_cases.h"
#include "support/virtual_session.h"

#include <SDL_gamecontroller.h>
#include <gtest/gtest.h>

using namespace session_support;

namespace {

using Kind = KeyTarget::Kind;

Bindings rebound() {
    Bindings b = Bindings::defaults();
    b[Action::Jump].keys = {{SDLK_SPACE, 0}};
    b[Action::Punch].keys = {{SDLK_s, 0}, {SDLK_RETURN, ModCtrl}};
    b[Action::Screenshot].keys = {{SDLK_p, ModShift}};
    b[Action::Fullscreen].keys = {{SDLK_F11, 0}};
    b[Action::Jump].buttons = {PadButton::East};
    b[Action::Up].buttons = {};
    return b;
}

} // namespace

TEST(Bindings, NamesAreSdlNames) {
    chord_cases::expect_chords({
        {"Up", KeyChord{SDLK_UP, 0}, "Up"},
        {"a", KeyChord{SDLK_a, 0}, "A"},
        {"Keypad Enter", KeyChord{SDLK_KP_ENTER, 0}, "Keypad Enter"},
        {"alt+Return", KeyChord{SDLK_RETURN, ModAlt}, "Alt+Return"},
        {"Shift+Ctrl+F5", KeyChord{SDLK_F5, ModCtrl | ModShift}, "Ctrl+Shift+F5"},
        {"+", KeyChord{SDLK_PLUS, 0}, "+"},
        {"Ctrl++", KeyChord{SDLK_PLUS, ModCtrl}, "Ctrl++"},
        {"Ctrl+", std::nullopt, ""},
        {"NoSuchKey", std::nullopt, ""},
        {"", std::nullopt, ""},
    });
    EXPECT_EQ(parse_pad_button("dpup"), PadButton::DpadUp);
    EXPECT_EQ(parse_pad_button("Start"), PadButton::Start);
    EXPECT_EQ(parse_pad_button("a"), PadButton::South);
    EXPECT_EQ(parse_pad_button("x"), PadButton::West);
    EXPECT_EQ(parse_pad_button("touchpad"), std::nullopt);
    EXPECT_EQ(parse_pad_button("z"), std::nullopt);
    EXPECT_EQ(pad_button_name(PadButton::LeftShoulder), "leftshoulder");
    // Every button is named as SDL names it.
    for (int i = 0; i <= static_cast<int>(PadButton::DpadRight); ++i) {
        EXPECT_EQ(pad_button_name(static_cast<PadButton>(i)),
                  SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(i)))
            << i;
    }
}

TEST(Bindings, WhatAKeyPressIsFor) {
    struct Case {
        bool rebound;
        SDL_Keycode key;
        std::uint16_t mods;
        KeyTarget down;
        std::uint16_t up;
    };
    const Bindings defaults = Bindings::defaults();
    const Bindings mine = rebound();
    const std::vector<Case> cases = {
        // Defaults: the game's keys, other keys as themselves, F12 and
        // Alt+Enter the window's, Ctrl+Q quits.
        {false, SDLK_a, 0, {Kind::Game, VkA}, VkA},
        {false, SDLK_UP, ModShift, {Kind::Game, VkUp}, VkUp},
        {false, SDLK_SPACE, 0, {Kind::Game, 32}, 32},
        {false, SDLK_LCTRL, 0, {Kind::Game, 17}, 17},
        {false, SDLK_F12, ModAlt, {Kind::Screenshot, 0}, 123},
        {false, SDLK_RETURN, ModAlt, {Kind::Fullscreen, 0}, 13},
        {false, SDLK_KP_ENTER, ModAlt | ModCtrl, {Kind::Fullscreen, 0}, 13},
        {false, SDLK_RETURN, 0, {Kind::Game, 13}, 13},
        {false, SDLK_q, ModCtrl, {Kind::Quit, 0}, 81},
        {false, SDLK_q, 0, {Kind::Game, 81}, 81},
        {false, SDLK_ESCAPE, 0, {Kind::Game, 27}, 27},
        {false, SDLK_F13, 0, {}, 0},
        // Rebound: Space jumps and A is nobody's; Ctrl+Enter punches and
        // beats Enter alone; Shift+P shoots, P alone is a key; F11 toggles.
        {true, SDLK_SPACE, 0, {Kind::Game, VkA}, VkA},
        {true, SDLK_a, 0, {}, 0},
        {true, SDLK_RETURN, ModCtrl, {Kind::Game, VkS}, VkS},
        {true, SDLK_RETURN, ModAlt, {Kind::Game, 13}, VkS},
        {true, SDLK_p, ModShift, {Kind::Screenshot, 0}, 80},
        {true, SDLK_p, 0, {Kind::Game, 80}, 80},
        {true, SDLK_F12, 0, {Kind::Game, 123}, 123},
        {true, SDLK_F11, 0, {Kind::Fullscreen, 0}, 122},
        {true, SDLK_UP, 0, {Kind::Game, VkUp}, VkUp},
    };
    for (const Case& c : cases) {
        const Bindings& b = c.rebound ? mine : defaults;
        EXPECT_EQ(key_down_target(b, c.key, c.mods), c.down)
            << SDL_GetKeyName(c.key) << " mods " << c.mods << " rebound " << c.rebound;
        EXPECT_EQ(key_up_virtual_key(b, c.key), c.up) << SDL_GetKeyName(c.key);
    }
}

TEST(Bindings, ReboundButtonsPressTheirActionsKeys) {
    ControllerKeys keys(rebound());
    EXPECT_EQ(keys.button(1, PadButton::East, true), (std::vector<KeyChange>{{true, VkA}}));
    EXPECT_EQ(keys.button(1, PadButton::South, true), std::vector<KeyChange>{});
    EXPECT_EQ(keys.button(1, PadButton::DpadUp, true), std::vector<KeyChange>{});
    EXPECT_EQ(keys.button(1, PadButton::West, true), (std::vector<KeyChange>{{true, VkS}}));
    // The stick walks whatever the buttons do.
    EXPECT_EQ(keys.axis(1, PadAxis::LeftY, -20000), (std::vector<KeyChange>{{true, VkUp}}));
    EXPECT_EQ(keys.button(1, PadButton::East, false), (std::vector<KeyChange>{{false, VkA}}));
}

TEST(Bindings, AReboundKeyReachesTheGameAsItsActionsVirtualKey) {
    WindowOpening config;
    config.bindings = rebound();
    VirtualSession v(std::nullopt, ".", config);
    using pushed_events::key;
    v.run_until(10'000);
    key(v.id(), SDLK_SPACE, true);
    v.run_until(20'000);
    EXPECT_TRUE(v.state.HeldJump);
    key(v.id(), SDLK_SPACE, false);
    // The default key of a rebound action no longer reaches the game.
    key(v.id(), SDLK_a, true);
    v.run_until(30'000);
    EXPECT_FALSE(v.state.HeldJump);
    key(v.id(), SDLK_a, false);
    key(v.id(), SDLK_RETURN, true, false, KMOD_LCTRL);
    v.run_until(40'000);
    EXPECT_TRUE(v.state.HeldPunch);
    key(v.id(), SDLK_RETURN, false);
    key(v.id(), SDLK_q, true, false, KMOD_RCTRL);
    v.run_until(50'000);
    EXPECT_FALSE(v.session->running());
    v.session->finish();
    EXPECT_EQ(v.record.str(), "0 down 65\n0 up 65\n0 down 83\n0 up 83\n");
}
