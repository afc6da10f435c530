// Game controllers through SDL's controller API.
#include "backend/sdl/controllers.h"

#include <SDL.h>

// Turns SDL controller events into key changes and commands under the current bindings. A pad is
// opened when added and dropped when removed; in between, its buttons go to both keys_ and
// commands_, its left stick to keys_ alone. The instance id names the same pad in open_, keys_ and
// commands_.
Controllers::Controllers(const Bindings& bindings)
    : controllers_(SDL_INIT_GAMECONTROLLER), keys_(bindings), commands_(bindings) {}

void Controllers::button(std::int32_t pad, PadButton b, bool pressed, PadOutput& out) {
    out.keys = keys_.button(pad, b, pressed);
    out.commands = commands_.button(pad, b, pressed);
    if (pressed) {
        out.pressed.push_back(b);
    }
}

std::vector<KeyChange> Controllers::rebind(const Bindings& bindings) {
    std::vector<KeyChange> ups;
    for (const auto& [id, handle] : open_) {
        // Collected before keys_ is replaced below, since the new object knows nothing of keys
        // held through the old one. The pads themselves stay open.
        const std::vector<KeyChange> released = keys_.remove(id);
        ups.insert(ups.end(), released.begin(), released.end());
    }
    keys_ = ControllerKeys(bindings);
    commands_ = PadCommands(bindings);
    return ups;
}

PadOutput Controllers::handle(const SDL_Event& e) {
    PadOutput out;
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // `which` is a device index here; SDL also reports controllers that
        // were attached before start, so one may already be open.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
        // A negative id means SDL found no such device.
        if (id >= 0 && open_.count(id) == 0) {
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                open_[id] = ControllerHandle(pad);
            }
        }
        return out;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        // Here `which` is the instance id, not a device index, so it matches open_'s keys
        // directly.
        const auto it = open_.find(e.cdevice.which);
        if (it == open_.end()) {
            return out;
        }
        open_.erase(it);
        commands_.remove(e.cdevice.which);
        out.keys = keys_.remove(e.cdevice.which);
        return out;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons numbered above the D-pad's right are ignored; the rest keep SDL's number as
        // their PadButton.
        if (e.cbutton.button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT) {
            button(e.cbutton.which, static_cast<PadButton>(e.cbutton.button),
                   e.type == SDL_CONTROLLERBUTTONDOWN, out);
        }
        return out;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            out.keys = keys_.axis(e.caxis.which, PadAxis::LeftX, e.caxis.value);
        } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            out.keys = keys_.axis(e.caxis.which, PadAxis::LeftY, e.caxis.value);
        }
        return out;
    default:
        return out;
    }
}
