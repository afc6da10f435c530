// Key names through SDL's own, and a key's own virtual key through the key
// map. The key codes input names without SDL are checked against SDL's
// here, and so is the controller buttons' numbering.
#include "input/key_names.h"

#include "backend/sdl/input/keymap.h"
#include "input/key_bindings.h"
#include "input/key_codes.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>

static_assert(ScancodeKeyBit == SDLK_SCANCODE_MASK);
static_assert(KeyBackspace == SDLK_BACKSPACE && KeyTab == SDLK_TAB && KeyReturn == SDLK_RETURN);
static_assert(KeyEscape == SDLK_ESCAPE && KeySpace == SDLK_SPACE);
static_assert(KeyA == SDLK_a && KeyQ == SDLK_q && KeyS == SDLK_s && KeyX == SDLK_x &&
              KeyY == SDLK_y);
static_assert(KeyF1 == SDLK_F1 && KeyF12 == SDLK_F12 && KeyF12 - KeyF1 == 11);
static_assert(KeyRight == SDLK_RIGHT && KeyLeft == SDLK_LEFT && KeyDown == SDLK_DOWN &&
              KeyUp == SDLK_UP);
static_assert(KeyKeypadEnter == SDLK_KP_ENTER);

static_assert(static_cast<int>(PadButton::South) == SDL_CONTROLLER_BUTTON_A);
static_assert(static_cast<int>(PadButton::West) == SDL_CONTROLLER_BUTTON_X);
static_assert(static_cast<int>(PadButton::Back) == SDL_CONTROLLER_BUTTON_BACK);
static_assert(static_cast<int>(PadButton::Start) == SDL_CONTROLLER_BUTTON_START);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

const std::string_view KeyNamesOrigin = "SDL ";

KeyCode key_from_name(std::string_view name) {
    // SDL takes an empty name for an error of the caller's.
    if (name.empty()) {
        return SDLK_UNKNOWN;
    }
    const std::string text(name);
    return SDL_GetKeyFromName(text.c_str());
}

std::string key_name(KeyCode key) {
    return SDL_GetKeyName(key);
}

VirtualKey key_virtual_key(KeyCode key) {
    return virtual_key_from_sdl(key);
}
