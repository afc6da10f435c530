// Game controllers as keyboard keys: d-pad and left stick press the arrow
// keys, the south button A (jump), the west button S (punch). The result is
// key-down and key-up events with Windows virtual-key codes, so the game,
// recordings and replays see a controller exactly as they see the keyboard.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

struct KeyChange {
    bool down;
    std::uint16_t key;

    bool operator==(const KeyChange&) const = default;
};

enum class PadButton { DpadUp, DpadDown, DpadLeft, DpadRight, South, West };
enum class PadAxis { LeftX, LeftY };

class GamepadKeys {
  public:
    // A stick direction counts while the axis is beyond this, either way.
    static constexpr std::int32_t DeadZone = 8000;

    // `pad` tells controllers apart. A key goes down when the first input
    // holding it starts, on any controller, and up when the last one stops.
    std::vector<KeyChange> button(std::int32_t pad, PadButton b, bool pressed);
    std::vector<KeyChange> axis(std::int32_t pad, PadAxis a, std::int32_t value);
    // The controller is gone: every key only it held goes up.
    std::vector<KeyChange> remove(std::int32_t pad);

  private:
    enum class Input {
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        StickUp,
        StickDown,
        StickLeft,
        StickRight,
        South,
        West
    };
    static std::uint16_t key_of(Input i);
    void set(std::int32_t pad, Input i, bool active, std::vector<KeyChange>& out);
    bool key_held(std::uint16_t key) const;

    std::set<std::pair<std::int32_t, Input>> active_;
};
