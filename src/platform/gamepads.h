// The game controllers attached to the window: opened as they are plugged
// in (or found at start), closed as they go, their inputs turned into key
// events through GamepadKeys.
#pragma once

#include "platform/gamepad_keys.h"
#include "platform/sdl_handles.h"

#include <cstdint>
#include <map>
#include <vector>

union SDL_Event;

class Gamepads {
  public:
    // Starts SDL's controller support; without it the game simply has no
    // controllers.
    Gamepads();

    // The key events a controller event makes; none for any other event.
    std::vector<KeyChange> handle(const SDL_Event& e);

    std::size_t open_count() const { return open_.size(); }

  private:
    // Declared before the controllers, so that it goes after them.
    SdlSubsystem controllers_;
    std::map<std::int32_t, ControllerHandle> open_;
    GamepadKeys keys_;
};
