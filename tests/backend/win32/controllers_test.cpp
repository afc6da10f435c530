// XInput's slots as key events: button bits and the left stick (whose up is
// XInput's positive, the bindings' negative), Back with Start to quit, and
// a controller that goes letting go of its keys.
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

TEST(Win32Controllers, UnderWineEverySlotReportsNoController) {
    Controllers pads;
    const PadOutput out = pads.poll();
    EXPECT_TRUE(out.keys.empty());
    EXPECT_EQ(pads.open_count(), 0u);
}
