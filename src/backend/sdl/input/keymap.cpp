// Key mapping table.
#include "backend/sdl/input/keymap.h"

#include "state/virtual_keys.h"

#include <SDL_keycode.h>

// Turns unbroken runs of SDL key codes into virtual keys by the offset from the run's first key,
// and looks up the rest one by one in a switch.
VirtualKey virtual_key_from_sdl(KeyCode sdl_keycode) {
    const SDL_Keycode k = sdl_keycode;
    if (k >= SDLK_a && k <= SDLK_z) {
        return static_cast<VirtualKey>('A' + (k - SDLK_a));
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<VirtualKey>('0' + (k - SDLK_0));
    }
    // F5 is four past F1, so it gives 112 + 4 = 116; F13 and up end at 0.
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return static_cast<VirtualKey>(112 + (k - SDLK_F1));
    }
    // SDL numbers keypad 0 after keypad 9, so it cannot join this run and has its own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
        return static_cast<VirtualKey>(97 + (k - SDLK_KP_1));
    }
    switch (k) {
    case SDLK_LEFT:
        return VkLeft;
    case SDLK_UP:
        return VkUp;
    case SDLK_RIGHT:
        return VkRight;
    case SDLK_DOWN:
        return VkDown;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_TAB:
        return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return 13;
    // Left and right modifiers share one code, so the result does not tell the side.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 17;
    case SDLK_LALT:
    case SDLK_RALT:
        return 18;
    case SDLK_PAUSE:
        return 19;
    case SDLK_CAPSLOCK:
        return 20;
    case SDLK_ESCAPE:
        return 27;
    case SDLK_SPACE:
        return 32;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_END:
        return 35;
    case SDLK_HOME:
        return 36;
    case SDLK_INSERT:
        return 45;
    case SDLK_DELETE:
        return 46;
    case SDLK_KP_0:
        return 96;
    default:
        return 0;
    }
}
