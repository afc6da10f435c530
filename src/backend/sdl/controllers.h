// The game controllers attached to the window: opened as they are plugged
// in (or found at start), closed as they go, their inputs turned into key
// events through ControllerKeys and into the window's own commands.
#pragma once

#include "backend/sdl/engine/sdl_handles.h"
#include "input/controller_keys.h"
#include "input/pad_commands.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

union SDL_Event;

class Controllers {
  public:
    // Starts SDL's controller support; without it the game simply has no
    // controllers.
    explicit Controllers(const Bindings& bindings = Bindings::defaults());

    // What a controller event makes; nothing for any other event.
    PadOutput handle(const SDL_Event& e);

    std::size_t open_count() const { return open_.size(); }
    // Buttons bound anew (the options menu): every key a controller holds
    // goes up, and the buttons count afresh from their next press.
    std::vector<KeyChange> rebind(const Bindings& bindings);

  private:
    void button(std::int32_t pad, PadButton b, bool pressed, PadOutput& out);

    // Declared before the controllers, so that it goes after them.
    SdlSubsystem controllers_;
    std::map<std::int32_t, ControllerHandle> open_;
    ControllerKeys keys_;
    PadCommands commands_;
};
