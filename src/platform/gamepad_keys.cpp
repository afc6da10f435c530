// Controller inputs to virtual-key events.
#include "platform/gamepad_keys.h"

#include "state/virtual_keys.h"

// Merges the inputs of several controllers into one set of held keys. button() and axis()
// translate a report into inputs, and set() records them in active_ as pairs of pad and input.
// Since different inputs can share a key, set() reports a change only when the key as a whole goes
// down or up. remove() sends a lost pad's inputs through the same path as releases.
std::uint16_t GamepadKeys::key_of(Input i) {
    switch (i) {
    case Input::DpadUp:
    case Input::StickUp:
        return VkUp;
    case Input::DpadDown:
    case Input::StickDown:
        return VkDown;
    case Input::DpadLeft:
    case Input::StickLeft:
        return VkLeft;
    case Input::DpadRight:
    case Input::StickRight:
        return VkRight;
    case Input::South:
        return VkA;
    case Input::West:
        return VkS;
    }
    return 0;
}

bool GamepadKeys::key_held(std::uint16_t key) const {
    for (const auto& [pad, input] : active_) {
        if (key_of(input) == key) {
            return true;
        }
    }
    return false;
}

void GamepadKeys::set(std::int32_t pad, Input i, bool active, std::vector<KeyChange>& out) {
    const std::uint16_t key = key_of(i);
    if (active) {
        // Read before the insertion, which itself makes the key held. With d-pad up held, stick up
        // adds a pair but no event; letting go of one is silent, and letting go of the other
        // reports VkUp released.
        const bool was_held = key_held(key);
        if (active_.insert({pad, i}).second && !was_held) {
            out.push_back({true, key});
        }
    } else if (active_.erase({pad, i}) > 0 && !key_held(key)) {
        out.push_back({false, key});
    }
}

std::vector<KeyChange> GamepadKeys::button(std::int32_t pad, PadButton b, bool pressed) {
    std::vector<KeyChange> out;
    switch (b) {
    case PadButton::DpadUp:
        set(pad, Input::DpadUp, pressed, out);
        break;
    case PadButton::DpadDown:
        set(pad, Input::DpadDown, pressed, out);
        break;
    case PadButton::DpadLeft:
        set(pad, Input::DpadLeft, pressed, out);
        break;
    case PadButton::DpadRight:
        set(pad, Input::DpadRight, pressed, out);
        break;
    case PadButton::South:
        set(pad, Input::South, pressed, out);
        break;
    case PadButton::West:
        set(pad, Input::West, pressed, out);
        break;
    }
    return out;
}

std::vector<KeyChange> GamepadKeys::axis(std::int32_t pad, PadAxis a, std::int32_t value) {
    // Negative values are left or up, positive ones right or down.
    const Input negative = a == PadAxis::LeftX ? Input::StickLeft : Input::StickUp;
    const Input positive = a == PadAxis::LeftX ? Input::StickRight : Input::StickDown;
    std::vector<KeyChange> out;
    // Release before press, so a stick flicked across the middle lets go of
    // one arrow before it holds the other.
    if (value >= -DeadZone) {
        set(pad, negative, false, out);
    }
    if (value <= DeadZone) {
        set(pad, positive, false, out);
    }
    // At exactly 8000 or -8000 neither direction is held. A jump from 9000 to -9000 on LeftX gives
    // VkRight up, then VkLeft down, when no other input holds them.
    if (value < -DeadZone) {
        set(pad, negative, true, out);
    }
    if (value > DeadZone) {
        set(pad, positive, true, out);
    }
    return out;
}

std::vector<KeyChange> GamepadKeys::remove(std::int32_t pad) {
    std::vector<KeyChange> out;
    // Gathered first because set() erases from active_, which would invalidate the loop's
    // iterator.
    std::vector<Input> held;
    for (const auto& [p, input] : active_) {
        if (p == pad) {
            held.push_back(input);
        }
    }
    for (Input i : held) {
        set(pad, i, false, out);
    }
    return out;
}
