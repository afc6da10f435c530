// A controller's window commands: its bound buttons, and Back with Start
// held together on one controller to quit.
#include "input/pad_commands.h"

#include <gtest/gtest.h>

TEST(PadCommands, BoundButtonsAndBackWithStartOnOneController) {
    Bindings b = Bindings::defaults();
    b[Action::Screenshot].buttons = {PadButton::North};
    b[Action::Fullscreen].buttons = {PadButton::LeftShoulder};
    PadCommands commands(b);
    struct Step {
        std::int32_t pad;
        PadButton button;
        bool pressed;
        std::vector<PadCommand> expected;
    };
    const Step steps[] = {
        {0, PadButton::Back, true, {}},
        {0, PadButton::Start, true, {PadCommand::Quit}},
        {0, PadButton::Start, false, {}},
        {0, PadButton::Start, true, {PadCommand::Quit}},
        // Start on another controller is that one's own.
        {1, PadButton::Start, true, {}},
        {1, PadButton::North, true, {PadCommand::Screenshot}},
        {1, PadButton::North, false, {}},
        {0, PadButton::LeftShoulder, true, {PadCommand::Fullscreen}},
        {0, PadButton::South, true, {}},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        EXPECT_EQ(commands.button(s.pad, s.button, s.pressed), s.expected) << "step " << i;
    }
    // A controller pulled out holds nothing: Start alone no longer quits.
    commands.remove(0);
    EXPECT_EQ(commands.button(0, PadButton::Start, true), std::vector<PadCommand>{});
    EXPECT_EQ(commands.button(0, PadButton::Back, true), std::vector<PadCommand>{PadCommand::Quit});
}
