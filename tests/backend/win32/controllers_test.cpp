// XInput's slots as key events: button bits and the left stick (whose up is
// XInput's positive, the bindings' negative), Back with Start to quit, a
// controller that goes letting go of its keys, the buttons that went down
// for the options menu, and buttons bound anew taking effect at once.
#include "backend/win32/controllers.h"
#include "state/virtual_keys.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <xinput.h>

namespace {

struct Step {
    std::int32_t pad;
    std::optional<PadState> state;
    std::vector<KeyChange> keys;
    std::vector<PadCommand> commands;
};

PadState buttons(std::uint16_t bits) {
    return PadState{bits, 0, 0};
}

PadState stick(std::int16_t x, std::int16_t y) {
    return PadState{0, x, y};
}

} // namespace

TEST(Win32Controllers, SlotStatesBecomeKeysAndCommands) {
    Controllers pads;
    const std::vector<Step> steps = {
        {0, buttons(XINPUT_GAMEPAD_DPAD_LEFT), {{true, VkLeft}}, {}},
        {0, buttons(XINPUT_GAMEPAD_DPAD_LEFT | XINPUT_GAMEPAD_A), {{true, VkA}}, {}},
        {0, buttons(XINPUT_GAMEPAD_X), {{false, VkA}, {true, VkS}, {false, VkLeft}}, {}},
        {0, buttons(0), {{false, VkS}}, {}},
        // Up on XInput's stick is the up key; inside the dead zone is none.
        {1, stick(0, 20000), {{true, VkUp}}, {}},
        {1, stick(0, 100), {{false, VkUp}}, {}},
        {1, stick(0, -20000), {{true, VkDown}}, {}},
        {1, stick(-32768, -20000), {{true, VkLeft}}, {}},
        // Pulled out: its keys go up; another controller's stay.
        {0, buttons(XINPUT_GAMEPAD_DPAD_RIGHT), {{true, VkRight}}, {}},
        {1, std::nullopt, {{false, VkDown}, {false, VkLeft}}, {}},
        {0, buttons(XINPUT_GAMEPAD_DPAD_RIGHT | XINPUT_GAMEPAD_BACK), {}, {}},
        {0,
         buttons(XINPUT_GAMEPAD_DPAD_RIGHT | XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_START),
         {},
         {PadCommand::Quit}},
        {0, std::nullopt, {{false, VkRight}}, {}},
        // Gone before, so nothing more.
        {0, std::nullopt, {}, {}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PadOutput out = pads.update(steps[i].pad, steps[i].state);
        EXPECT_EQ(out.keys, steps[i].keys) << "step " << i;
        EXPECT_EQ(out.commands, steps[i].commands) << "step " << i;
    }
    EXPECT_EQ(pads.open_count(), 0u);
}

TEST(Win32Controllers, EveryButtonGoingDownIsPressedBoundOrNot) {
    struct Case {
        std::uint16_t bits;
        std::vector<PadButton> pressed;
    };
    // From one read to the next on slot 0: only the buttons that went down,
    // in XInput's bit order; those let go and those held are not pressed.
    const std::vector<Case> cases = {
        {XINPUT_GAMEPAD_START, {PadButton::Start}},
        {XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_Y, {PadButton::North}},
        {0, {}},
        {XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_DPAD_DOWN,
         {PadButton::South, PadButton::Back, PadButton::DpadDown}},
        {XINPUT_GAMEPAD_B, {PadButton::East}},
    };
    Controllers pads;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(pads.update(0, buttons(cases[i].bits)).pressed, cases[i].pressed) << "read " << i;
    }
}

TEST(Win32Controllers, ReboundButtonsLetGoOfHeldKeysAndCountFromTheirNextPress) {
    Controllers pads;
    ASSERT_EQ(pads.update(0, buttons(XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_LEFT)).keys,
              (std::vector<KeyChange>{{true, VkA}, {true, VkLeft}}));
    ASSERT_EQ(pads.update(2, buttons(XINPUT_GAMEPAD_X)).keys,
              (std::vector<KeyChange>{{true, VkS}}));

    // Jump on north alone: every held key goes up, on every controller.
    Bindings jump_on_north = Bindings::defaults();
    jump_on_north[Action::Jump].buttons = {PadButton::North};
    EXPECT_EQ(pads.rebind(jump_on_north),
              (std::vector<KeyChange>{{false, VkA}, {false, VkLeft}, {false, VkS}}));

    const std::vector<Step> steps = {
        // Letting go of buttons held before counts for nothing.
        {0, buttons(XINPUT_GAMEPAD_A), {}, {}},
        {2, buttons(0), {}, {}},
        // South no longer jumps, north does, the d-pad is the arrows anew.
        {0, buttons(0), {}, {}},
        {0, buttons(XINPUT_GAMEPAD_A), {}, {}},
        {0, buttons(XINPUT_GAMEPAD_Y), {{true, VkA}}, {}},
        {0, buttons(XINPUT_GAMEPAD_Y | XINPUT_GAMEPAD_DPAD_LEFT), {{true, VkLeft}}, {}},
        {0, buttons(0), {{false, VkA}, {false, VkLeft}}, {}},
        // Back with Start still quits.
        {0, buttons(XINPUT_GAMEPAD_BACK), {}, {}},
        {0, buttons(XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_START), {}, {PadCommand::Quit}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const PadOutput out = pads.update(steps[i].pad, steps[i].state);
        EXPECT_EQ(out.keys, steps[i].keys) << "step " << i;
        EXPECT_EQ(out.commands, steps[i].commands) << "step " << i;
    }
    // With no controller in, there is nothing to let go of.
    pads.update(0, std::nullopt);
    pads.update(2, std::nullopt);
    EXPECT_TRUE(pads.rebind(Bindings::defaults()).empty());
}

TEST(Win32Controllers, UnderWineEverySlotReportsNoController) {
    Controllers pads;
    const PadOutput out = pads.poll();
    EXPECT_TRUE(out.keys.empty());
    EXPECT_EQ(pads.open_count(), 0u);
}
