// Key handlers: which flag each key sets and clears, A and S refused while an
// action runs, and the test keys lowering the hit points without bound.
#include "support/sim_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace sim_world;

namespace {

// Pairs a key code with the edit one press should make to a fresh world's state.
struct KeyCase {
    std::uint16_t key;
    std::function<void(GameState&)> expect;
};

// The X and Y rows hold absolute hit points, so they fit only a single press on a fresh world:
// from 150, X takes 1 and Y takes 10.
const KeyCase key_cases[] = {
    {VkLeft, [](GameState& e) { e.HeldLeft = true; }},
    {VkUp, [](GameState& e) { e.HeldUp = true; }},
    {VkRight, [](GameState& e) { e.HeldRight = true; }},
    {VkDown, [](GameState& e) { e.HeldDown = true; }},
    {VkA, [](GameState& e) { e.HeldJump = true; }},
    {VkS, [](GameState& e) { e.HeldPunch = true; }},
    {VkX, [](GameState& e) { e.Health = 149; }},
    {VkY, [](GameState& e) { e.Health = 140; }},
    {0, [](GameState&) {}},
    {36, [](GameState&) {}},
    {41, [](GameState&) {}},
    {97, [](GameState&) {}}, // lower-case 'a' is not the A key code
    {0xFFFF, [](GameState&) {}},
};

} // namespace

TEST(KeyDown, EachKeyChangesOnlyItsOwnField) {
    for (const KeyCase& c : key_cases) {
        // A new world per key keeps flags and lost hit points from adding up across rows.
        World w;
        GameState expected = w.s;
        c.expect(expected);
        w.down(c.key);
        EXPECT_EQ(w.s, expected) << "key " << c.key;
    }
}

TEST(KeyDown, RunningActionRefusesAAndSButNotArrowsOrTestKeys) {
    for (const auto& [jumping, punching] : {std::pair{true, false}, {false, true}, {true, true}}) {
        for (const KeyCase& c : key_cases) {
            World w;
            w.s.Jumping = jumping;
            w.s.Punching = punching;
            GameState expected = w.s;
            // For A and S the expected state stays the plain copy, so a refused press must leave
            // no held flag behind.
            if (c.key != VkA && c.key != VkS) {
                c.expect(expected);
            }
            w.down(c.key);
            EXPECT_EQ(w.s, expected) << "key " << c.key << " jumping " << jumping;
        }
    }
}

TEST(KeyDown, AutoRepeatOfTestKeysKeepsLoweringPastZeroAndWraps) {
    World w;
    w.s.Health = 12;
    // No floor at zero: 12 - 10 - 10 - 1 = -9.
    w.down(VkY);
    w.down(VkY);
    w.down(VkX);
    EXPECT_EQ(w.s.Health, -9);
    // Taking 10 from min + 5 uses five steps to reach min, a sixth to land on max and four more to
    // end at max - 4. Signed overflow is undefined in C++, so plain signed subtraction would not
    // guarantee this.
    w.s.Health = std::numeric_limits<std::int32_t>::min() + 5;
    w.down(VkY);
    EXPECT_EQ(w.s.Health, std::numeric_limits<std::int32_t>::max() - 4);
}

TEST(KeyUp, ClearsItsFlagAlwaysAndTestKeysDoNothing) {
    const std::pair<std::uint16_t, bool GameState::*> flags[] = {
        {VkLeft, &GameState::HeldLeft},   {VkUp, &GameState::HeldUp},
        {VkRight, &GameState::HeldRight}, {VkDown, &GameState::HeldDown},
        {VkA, &GameState::HeldJump},      {VkS, &GameState::HeldPunch},
    };
    for (const auto& [key, flag] : flags) {
        World w;
        // With all six flags set, a release that clears the wrong one, or more than one, shows up.
        for (const auto& f : flags) {
            w.s.*(f.second) = true;
        }
        // Running actions refuse the A and S presses but must not hold back their release.
        w.s.Jumping = true;
        w.s.Punching = true;
        GameState expected = w.s;
        expected.*flag = false;
        w.up(key);
        EXPECT_EQ(w.s, expected) << "key " << key;
    }
    for (std::uint16_t key : {VkX, VkY, std::uint16_t{0}, std::uint16_t{97}}) {
        World w;
        // Flags already false could not reveal a stray clear.
        w.s.HeldLeft = w.s.HeldJump = true;
        const GameState before = w.s;
        w.up(key);
        EXPECT_EQ(w.s, before) << "key " << key;
    }
}

TEST(KeyDown, TapBetweenTicksHasNoEffectOnTheTick) {
    for (std::uint16_t key : {VkLeft, VkUp, VkRight, VkDown, VkA, VkS}) {
        World tapped;
        // The twin takes the same idle tick, so whatever a tick changes by itself cancels out of
        // the comparison.
        World untouched;
        tapped.down(key);
        tapped.up(key);
        tapped.tick();
        untouched.tick();
        EXPECT_EQ(tapped.s, untouched.s) << "key " << key;
    }
}
