// XInput's slots as controller events.
#include "backend/win32/controllers.h"

#include <windows.h>

#include <xinput.h>

#include <algorithm>

namespace {

// Compares each XInput slot's buttons and left stick with what the last read found and turns the
// differences into key changes, window commands and a list of newly pressed buttons. poll() reads
// the slots and hands each to update(), which passes the changed buttons of the table to button().
// last_ carries the state between reads, so a button that stays down reports nothing more here.
struct ButtonBit {
    std::uint16_t bit;
    PadButton button;
};

// The order of this table is the order of reports when several buttons change in one read, so Back
// is handled before Start.
constexpr std::array<ButtonBit, 14> ButtonBits{{
    {XINPUT_GAMEPAD_A, PadButton::South},
    {XINPUT_GAMEPAD_B, PadButton::East},
    {XINPUT_GAMEPAD_X, PadButton::West},
    {XINPUT_GAMEPAD_Y, PadButton::North},
    {XINPUT_GAMEPAD_BACK, PadButton::Back},
    {XINPUT_GAMEPAD_START, PadButton::Start},
    {XINPUT_GAMEPAD_LEFT_THUMB, PadButton::LeftStick},
    {XINPUT_GAMEPAD_RIGHT_THUMB, PadButton::RightStick},
    {XINPUT_GAMEPAD_LEFT_SHOULDER, PadButton::LeftShoulder},
    {XINPUT_GAMEPAD_RIGHT_SHOULDER, PadButton::RightShoulder},
    {XINPUT_GAMEPAD_DPAD_UP, PadButton::DpadUp},
    {XINPUT_GAMEPAD_DPAD_DOWN, PadButton::DpadDown},
    {XINPUT_GAMEPAD_DPAD_LEFT, PadButton::DpadLeft},
    {XINPUT_GAMEPAD_DPAD_RIGHT, PadButton::DpadRight},
}};

void append(std::vector<KeyChange>& to, const std::vector<KeyChange>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

Controllers::Controllers(const Bindings& bindings) : keys_(bindings), commands_(bindings) {}

std::size_t Controllers::open_count() const {
    return static_cast<std::size_t>(
        std::count_if(last_.begin(), last_.end(), [](const auto& s) { return s.has_value(); }));
}

void Controllers::button(std::int32_t pad, PadButton b, bool pressed, PadOutput& out) {
    append(out.keys, keys_.button(pad, b, pressed));
    const std::vector<PadCommand> commands = commands_.button(pad, b, pressed);
    out.commands.insert(out.commands.end(), commands.begin(), commands.end());
    if (pressed) {
        out.pressed.push_back(b);
    }
}

std::vector<KeyChange> Controllers::rebind(const Bindings& bindings) {
    std::vector<KeyChange> ups;
    for (std::int32_t pad = 0; pad < Slots; ++pad) {
        if (last_.at(static_cast<std::size_t>(pad))) {
            // The releases must come from the old keys_, before it is replaced below.
            append(ups, keys_.remove(pad));
        }
    }
    // last_ stays as it is, so a button held through the change looks unchanged, and the new
    // objects first hear of it when it is released.
    keys_ = ControllerKeys(bindings);
    commands_ = PadCommands(bindings);
    return ups;
}

PadOutput Controllers::update(std::int32_t pad, const std::optional<PadState>& now) {
    PadOutput out;
    std::optional<PadState>& last = last_.at(static_cast<std::size_t>(pad));
    if (!now) {
        // Runs once per disconnection: with last emptied, further reads of the vacant slot return
        // an empty output.
        if (last) {
            commands_.remove(pad);
            out.keys = keys_.remove(pad);
        }
        last.reset();
        return out;
    }
    // A slot just connected is compared with a state at rest, so buttons already down count as
    // presses.
    const PadState before = last.value_or(PadState{});
    for (const ButtonBit& b : ButtonBits) {
        const bool was = (before.buttons & b.bit) != 0;
        const bool is = (now->buttons & b.bit) != 0;
        if (was != is) {
            button(pad, b.button, is, out);
        }
    }
    if (now->left_x != before.left_x) {
        append(out.keys, keys_.axis(pad, PadAxis::LeftX, now->left_x));
    }
    // -1 - y stays within 16 bits at both ends: 32767 becomes -32768 and -32768 becomes 32767,
    // where plain negation would give 32768. A centred 0 becomes -1.
    if (now->left_y != before.left_y) {
        // XInput's stick counts up as positive, SDL's (and the bindings')
        // down.
        append(out.keys, keys_.axis(pad, PadAxis::LeftY, -1 - std::int32_t{now->left_y}));
    }
    last = now;
    return out;
}

PadOutput Controllers::poll() {
    PadOutput out;
    for (std::int32_t pad = 0; pad < Slots; ++pad) {
        XINPUT_STATE state{};
        std::optional<PadState> now;
        // Any failure leaves now empty, which update() treats as a disconnection.
        if (XInputGetState(static_cast<DWORD>(pad), &state) == ERROR_SUCCESS) {
            now = PadState{state.Gamepad.wButtons, state.Gamepad.sThumbLX, state.Gamepad.sThumbLY};
        }
        PadOutput one = update(pad, now);
        append(out.keys, one.keys);
        out.commands.insert(out.commands.end(), one.commands.begin(), one.commands.end());
        out.pressed.insert(out.pressed.end(), one.pressed.begin(), one.pressed.end());
    }
    return out;
}
