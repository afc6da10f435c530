// The window's own commands a game controller gives: its bound screenshot
// and full-screen buttons, and Back with Start held together to quit. Every
// native window's controllers say them the same way.
#pragma once

#include "input/controller_keys.h"
#include "input/key_bindings.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

enum class PadCommand { Screenshot, Fullscreen, Quit };

class PadCommands {
  public:
    explicit PadCommands(const Bindings& bindings = Bindings::defaults());

    // The commands button `b` of controller `pad` going down or up gives.
    std::vector<PadCommand> button(std::int32_t pad, PadButton b, bool pressed);
    // The controller is gone: it holds no button any more.
    void remove(std::int32_t pad);

  private:
    std::map<PadButton, PadCommand> commands_;
    // Back and Start buttons held, per controller.
    std::set<std::pair<std::int32_t, PadButton>> held_;
};

// What a native window's controllers make of one event or read: the game's
// key changes, the window's commands, and the buttons that went down (for
// the options menu).
struct PadOutput {
    std::vector<KeyChange> keys;
    std::vector<PadCommand> commands;
    std::vector<PadButton> pressed;
};
