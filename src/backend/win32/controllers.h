// The game controllers through XInput: its four slots read each time the
// window looks for events, their buttons and left stick turned into key
// events through ControllerKeys and into the window's own commands, as the
// SDL window's controllers are.
#pragma once

#include "input/controller_keys.h"
#include "input/pad_commands.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One slot's state as XInput reports it, or none when not connected.
struct PadState {
    std::uint16_t buttons = 0;
    std::int16_t left_x = 0;
    std::int16_t left_y = 0;
};

class Controllers {
  public:
    static constexpr std::int32_t Slots = 4;

    explicit Controllers(const Bindings& bindings = Bindings::defaults());

    // Reads every slot and says what changed since the last read.
    PadOutput poll();
    // What slot `pad` going from its last state to `now` makes.
    PadOutput update(std::int32_t pad, const std::optional<PadState>& now);

    std::size_t open_count() const;
    // Buttons bound anew (the options menu): every key a controller holds
    // goes up, and the buttons count afresh from their next press.
    std::vector<KeyChange> rebind(const Bindings& bindings);

  private:
    void button(std::int32_t pad, PadButton b, bool pressed, PadOutput& out);

    std::array<std::optional<PadState>, Slots> last_{};
    ControllerKeys keys_;
    PadCommands commands_;
};
