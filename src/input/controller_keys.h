// Game controllers as keyboard keys: the bound buttons (by default the
// d-pad the arrows, south A to jump, west S to punch) and the left stick
// (always the arrows) press keys. The result is key-down and key-up events
// with Windows virtual-key codes, so the game, recordings and replays see a
// controller exactly as they see the keyboard.
#pragma once

#include "input/key_bindings.h"
#include "state/virtual_keys.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct KeyChange {
    bool down;
    VirtualKey key;

    bool operator==(const KeyChange&) const = default;
};

enum class PadAxis { LeftX, LeftY };

class ControllerKeys {
  public:
    // A stick direction counts while the axis is beyond this, either way.
    static constexpr std::int32_t DeadZone = 8000;

    // The buttons of the game actions in `bindings` press their keys.
    explicit ControllerKeys(const Bindings& bindings = Bindings::defaults());

    // `pad` tells controllers apart. A key goes down when the first input
    // holding it starts, on any controller, and up when the last one stops.
    std::vector<KeyChange> button(std::int32_t pad, PadButton b, bool pressed);
    std::vector<KeyChange> axis(std::int32_t pad, PadAxis a, std::int32_t value);
    // The controller is gone: every key only it held goes up.
    std::vector<KeyChange> remove(std::int32_t pad);

  private:
    // Buttons by their number; the stick's four directions after them.
    using Input = std::int32_t;
    static constexpr Input StickUp = 100;
    static constexpr Input StickDown = 101;
    static constexpr Input StickLeft = 102;
    static constexpr Input StickRight = 103;

    void set(std::int32_t pad, Input i, bool active, std::vector<KeyChange>& out);
    bool key_held(VirtualKey key) const;

    std::map<Input, VirtualKey> key_of_;
    // Held inputs and the key each holds.
    std::map<std::pair<std::int32_t, Input>, VirtualKey> active_;
};
