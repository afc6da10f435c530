// Game controllers through SDL's controller API.
#include "platform/gamepads.h"

#include <SDL.h>

#include <optional>

namespace {

// Turns SDL's controller events into key changes. handle() opens and closes controllers as they
// come and go, and passes mapped buttons and the left stick to keys_, which tells pads apart by
// SDL's instance id. Buttons not listed here give nothing.
std::optional<PadButton> pad_button(std::uint8_t b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_A:
        return PadButton::South;
    case SDL_CONTROLLER_BUTTON_X:
        return PadButton::West;
    default:
        return std::nullopt;
    }
}

} // namespace

Gamepads::Gamepads() : controllers_(SDL_INIT_GAMECONTROLLER) {}

std::vector<KeyChange> Gamepads::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // `which` is a device index here; SDL also reports controllers that
        // were attached before start, so one may already be open.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        // The id is negative when the index no longer names a device. The map is keyed by instance
        // id because device indexes shift as controllers come and go.
        if (id >= 0 && open_.count(id) == 0) {
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                open_[id] = ControllerHandle(pad);
            }
        }
        return {};
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        // Here `which` is the instance id, unlike in the added event, so it finds the map's entry
        // directly.
        const auto it = open_.find(e.cdevice.which);
        if (it == open_.end()) {
            return {};
        }
        open_.erase(it);
        // A controller pulled out sends no more releases, so keys that it alone held are let go
        // here; otherwise they would stay down.
        return keys_.remove(e.cdevice.which);
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const auto b = pad_button(e.cbutton.button)) {
            return keys_.button(e.cbutton.which, *b, e.type == SDL_CONTROLLERBUTTONDOWN);
        }
        return {};
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            return keys_.axis(e.caxis.which, PadAxis::LeftX, e.caxis.value);
        }
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            return keys_.axis(e.caxis.which, PadAxis::LeftY, e.caxis.value);
        }
        return {};
    default:
        return {};
    }
}
