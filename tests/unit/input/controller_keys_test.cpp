// Game controllers as keyboard keys: the bound buttons and the stick press
// the game's virtual keys, a key stays down while any input holds it, and a
// removed controller lets go of its own keys only.
#include "input/controller_keys.h"
#include "state/virtual_keys.h"

#include <gtest/gtest.h>

namespace {

// One controller input and the key events it must make.
struct Step {
    std::int32_t pad;
    // Chooses the half of the step that counts: true uses axis and value, false uses button and
    // pressed. The helpers below fill the other half with values that run_steps never passes on.
    bool is_axis;
    PadButton button;
    bool pressed;
    PadAxis axis;
    std::int32_t value;
    // Compared as a whole, so the order of the events matters too; an empty list means the input
    // must make no event.
    std::vector<KeyChange> expected;
};

Step press(std::int32_t pad, PadButton b, bool pressed, std::vector<KeyChange> expected) {
    return {pad, false, b, pressed, PadAxis::LeftX, 0, std::move(expected)};
}

Step move(std::int32_t pad, PadAxis a, std::int32_t value, std::vector<KeyChange> expected) {
    return {pad, true, PadButton::South, false, a, value, std::move(expected)};
}

// The steps share one ControllerKeys, so each expectation depends on the inputs before it. EXPECT
// lets the later steps run after a mismatch, and one wrong step can therefore show up again
// further down.
void run_steps(ControllerKeys& keys, const std::vector<Step>& steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const std::vector<KeyChange> got =
            s.is_axis ? keys.axis(s.pad, s.axis, s.value) : keys.button(s.pad, s.button, s.pressed);
        EXPECT_EQ(got, s.expected) << "step " << i;
    }
}

} // namespace

// Only a change makes an event: the second press of South and the second release of West give
// empty lists.
TEST(ControllerKeys, ButtonsAndDpadPressTheirKeys) {
    ControllerKeys keys;
    run_steps(keys, {
                        press(1, PadButton::South, true, {{true, VkA}}),
                        press(1, PadButton::South, true, {}),
                        press(1, PadButton::West, true, {{true, VkS}}),
                        press(1, PadButton::South, false, {{false, VkA}}),
                        press(1, PadButton::West, false, {{false, VkS}}),
                        press(1, PadButton::West, false, {}),
                        press(1, PadButton::DpadUp, true, {{true, VkUp}}),
                        press(1, PadButton::DpadDown, true, {{true, VkDown}}),
                        press(1, PadButton::DpadLeft, true, {{true, VkLeft}}),
                        press(1, PadButton::DpadRight, true, {{true, VkRight}}),
                        press(1, PadButton::DpadUp, false, {{false, VkUp}}),
                        press(1, PadButton::DpadDown, false, {{false, VkDown}}),
                        press(1, PadButton::DpadLeft, false, {{false, VkLeft}}),
                        press(1, PadButton::DpadRight, false, {{false, VkRight}}),
                    });
}

// The dead zone includes its edge: 8000 is still at rest and 8001 presses. Pushing further, to
// 32767, adds nothing, and falling back to -8000 lets go. Negative Y is up. The two axes are
// independent, so Right goes down while Down is still held.
TEST(ControllerKeys, StickDirectionsBeyondTheDeadZone) {
    ControllerKeys keys;
    run_steps(keys, {
                        move(1, PadAxis::LeftX, 8000, {}),
                        move(1, PadAxis::LeftX, 8001, {{true, VkRight}}),
                        move(1, PadAxis::LeftX, 32767, {}),
                        // Flicked across: the old arrow goes up first.
                        move(1, PadAxis::LeftX, -32768, {{false, VkRight}, {true, VkLeft}}),
                        move(1, PadAxis::LeftX, -8000, {{false, VkLeft}}),
                        move(1, PadAxis::LeftX, 0, {}),
                        move(1, PadAxis::LeftY, -9000, {{true, VkUp}}),
                        move(1, PadAxis::LeftY, 9000, {{false, VkUp}, {true, VkDown}}),
                        move(1, PadAxis::LeftX, 20000, {{true, VkRight}}),
                        move(1, PadAxis::LeftY, 100, {{false, VkDown}}),
                        move(1, PadAxis::LeftX, -100, {{false, VkRight}}),
                    });
}

// Right has up to two holders at a time here: the d-pad and stick of controller 1, then that stick
// and the d-pad of controller 2. Only the first press and the last release make events, whichever
// input they come from.
TEST(ControllerKeys, AKeyStaysDownWhileAnyInputHoldsIt) {
    ControllerKeys keys;
    run_steps(keys, {
                        press(1, PadButton::DpadRight, true, {{true, VkRight}}),
                        move(1, PadAxis::LeftX, 20000, {}),
                        press(1, PadButton::DpadRight, false, {}),
                        press(2, PadButton::DpadRight, true, {}),
                        move(1, PadAxis::LeftX, 0, {}),
                        press(2, PadButton::DpadRight, false, {{false, VkRight}}),
                    });
}

TEST(ControllerKeys, RemovingAControllerLetsGoOfItsKeysOnly) {
    ControllerKeys keys;
    run_steps(keys, {
                        press(1, PadButton::South, true, {{true, VkA}}),
                        move(1, PadAxis::LeftY, -30000, {{true, VkUp}}),
                        press(2, PadButton::DpadUp, true, {}),
                        press(2, PadButton::West, true, {{true, VkS}}),
                    });
    // Controller 1 held A and Up, but controller 2's d-pad still holds Up, so only A is released.
    EXPECT_EQ(keys.remove(1), (std::vector<KeyChange>{{false, VkA}}));
    // Removing it a second time finds nothing held and makes no event.
    EXPECT_EQ(keys.remove(1), std::vector<KeyChange>{});
    // S comes before Up although controller 2 pressed Up first: the releases do not follow the
    // order of pressing.
    EXPECT_EQ(keys.remove(2), (std::vector<KeyChange>{{false, VkS}, {false, VkUp}}));
    // A later report from the removed controller starts afresh.
    run_steps(keys, {press(1, PadButton::South, false, {})});
}
