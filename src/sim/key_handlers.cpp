// FormKeyDown and FormKeyUp: arrows, A and S only set and clear held-key
// flags; X and Y lower the hit points at once.
#include "sim/key_handlers.h"

#include "base/wrap.h"
#include "state/virtual_keys.h"

namespace {

// The flag of an arrow key, or nullptr for any other key.
bool* arrow_flag(GameState& s, std::uint16_t Key) {
    switch (Key) {
    case VkLeft:
        return &s.HeldLeft;
    case VkUp:
        return &s.HeldUp;
    case VkRight:
        return &s.HeldRight;
    case VkDown:
        return &s.HeldDown;
    default:
        return nullptr;
    }
}

} // namespace

void key_down(GameState& s, std::uint16_t Key) {
    if (Key == VkX) {
        s.Health = wrap::sub(s.Health, 1);
    } else if (Key == VkY) {
        s.Health = wrap::sub(s.Health, 10);
    }
    if (bool* held = arrow_flag(s, Key)) {
        *held = true;
    }
    // A running action refuses A and S, auto-repeat included.
    if (s.Jumping || s.Punching) {
        return;
    }
    if (Key == VkA) {
        s.HeldJump = true;
    } else if (Key == VkS) {
        s.HeldPunch = true;
    }
}

void key_up(GameState& s, std::uint16_t Key) {
    if (bool* held = arrow_flag(s, Key)) {
        *held = false;
    } else if (Key == VkA) {
        s.HeldJump = false;
    } else if (Key == VkS) {
        s.HeldPunch = false;
    }
}
