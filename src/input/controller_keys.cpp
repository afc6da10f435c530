// Controller inputs to virtual-key events.
#include "input/controller_keys.h"

#include "state/virtual_keys.h"

// Turns button and stick events into key changes by mapping each input to a key and remembering
// which inputs are held. The button, axis and remove calls all go through set, which reports a
// change only when the first input takes a key or the last one lets it go. The map starts with the
// four stick directions and then takes the bound buttons; a button bound to two game actions keeps
// the key of the earlier one in all_actions().
ControllerKeys::ControllerKeys(const Bindings& bindings)
    : key_of_{{StickUp, VkUp}, {StickDown, VkDown}, {StickLeft, VkLeft}, {StickRight, VkRight}} {
    for (Action a : all_actions()) {
        const VirtualKey vk = action_virtual_key(a);
        for (PadButton b : bindings[a].buttons) {
            if (vk != 0) {
                key_of_.emplace(static_cast<Input>(b), vk);
            }
        }
    }
}

bool ControllerKeys::key_held(VirtualKey key) const {
    for (const auto& [input, held] : active_) {
        if (held == key) {
            return true;
        }
    }
    return false;
}

void ControllerKeys::set(std::int32_t pad, Input i, bool active, std::vector<KeyChange>& out) {
    const auto bound = key_of_.find(i);
    if (bound == key_of_.end()) {
        return;
    }
    const VirtualKey key = bound->second;
    if (active) {
        // Asked before the insert, since afterwards this input would itself count as a holder.
        // With d-pad up already holding VkUp, pushing the stick up adds a second holder and
        // reports nothing.
        const bool was_held = key_held(key);
        if (active_.emplace(std::pair{pad, i}, key).second && !was_held) {
            out.push_back({true, key});
        }
    } else if (active_.erase({pad, i}) > 0 && !key_held(key)) {
        out.push_back({false, key});
    }
}

std::vector<KeyChange> ControllerKeys::button(std::int32_t pad, PadButton b, bool pressed) {
    std::vector<KeyChange> out;
    set(pad, static_cast<Input>(b), pressed, out);
    return out;
}

std::vector<KeyChange> ControllerKeys::axis(std::int32_t pad, PadAxis a, std::int32_t value) {
    const Input negative = a == PadAxis::LeftX ? StickLeft : StickUp;
    const Input positive = a == PadAxis::LeftX ? StickRight : StickDown;
    std::vector<KeyChange> out;
    // Release before press, so a stick flicked across the middle lets go of
    // one arrow before it holds the other.
    if (value >= -DeadZone) {
        set(pad, negative, false, out);
    }
    if (value <= DeadZone) {
        set(pad, positive, false, out);
    }
    if (value < -DeadZone) {
        set(pad, negative, true, out);
    }
    if (value > DeadZone) {
        set(pad, positive, true, out);
    }
    return out;
}

std::vector<KeyChange> ControllerKeys::remove(std::int32_t pad) {
    std::vector<KeyChange> out;
    // Gathered first because set erases from active_, which would invalidate the iterator of a
    // loop still walking that map.
    std::vector<Input> held;
    for (const auto& [where, key] : active_) {
        if (where.first == pad) {
            held.push_back(where.second);
        }
    }
    for (Input i : held) {
        set(pad, i, false, out);
    }
    return out;
}
