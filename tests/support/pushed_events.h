// Test support for the window's real event path: SDL's dummy video driver
// (no display needed) and SDL events pushed into the queue the window reads.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace pushed_events {

// Must run before the window starts SDL video. Without a desktop no window
// ever has the focus, and SDL drops controller input of unfocused windows
// unless told to keep it.
inline void use_dummy_video() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
}

inline void key(std::uint32_t window, SDL_Keycode sym, bool down, bool repeat = false,
                std::uint16_t mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

inline void window_event(std::uint32_t window, SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window;
    e.window.event = static_cast<std::uint8_t>(what);
    SDL_PushEvent(&e);
}

// A drop on the window, as SDL's own drop handler posts it: its start,
// each file's path in memory of SDL's, which the window frees, and its end.
inline void drop_files(std::uint32_t window, std::initializer_list<const char*> paths) {
    SDL_Event e{};
    e.drop.windowID = window;
    e.type = SDL_DROPBEGIN;
    SDL_PushEvent(&e);
    for (const char* path : paths) {
        e.type = SDL_DROPFILE;
        e.drop.file = SDL_strdup(path);
        SDL_PushEvent(&e);
    }
    e.type = SDL_DROPCOMPLETE;
    e.drop.file = nullptr;
    SDL_PushEvent(&e);
}

inline void quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

} // namespace pushed_events
