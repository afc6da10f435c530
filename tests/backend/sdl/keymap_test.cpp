// SDL keys to the game's virtual-key codes, and the window's own keys
// (F12, Alt+Enter) that the game never sees, through the real event path:
// SDL's repeats and modifiers reach the input router, and its full-screen
// command the window (the router's own table is its unit test's).
#include "backend/sdl/input/keymap.h"
#include "backend/sdl/sdl_window.h"
#include "support/pushed_events.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Keymap, SdlKeysBecomeVirtualKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        std::uint16_t vk;
    };
    const Case cases[] = {
        {SDLK_LEFT, 37},     {SDLK_UP, 38},     {SDLK_RIGHT, 39},  {SDLK_DOWN, 40},
        {SDLK_a, 65},        {SDLK_s, 83},      {SDLK_x, 88},      {SDLK_y, 89},
        {SDLK_z, 90},        {SDLK_0, 48},      {SDLK_9, 57},      {SDLK_F1, 112},
        {SDLK_F12, 123},     {SDLK_KP_0, 96},   {SDLK_KP_9, 105},  {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32},  {SDLK_ESCAPE, 27}, {SDLK_LSHIFT, 16},
        {SDLK_RCTRL, 17},    {SDLK_LALT, 18},   {SDLK_DELETE, 46}, {SDLK_F13, 0},
        {SDLK_LGUI, 0},      {SDLK_UNKNOWN, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(virtual_key_from_sdl(c.sym), c.vk) << SDL_GetKeyName(c.sym);
    }
}

namespace {

struct Seen {
    WindowEvent::Kind kind;
    std::uint16_t key;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> drain(SdlWindow& w) {
    std::vector<Seen> out;
    while (auto e = w.poll()) {
        out.push_back({e->kind, e->key});
    }
    return out;
}

constexpr auto Down = WindowEvent::Kind::KeyDown;
constexpr auto Up = WindowEvent::Kind::KeyUp;

} // namespace

TEST(Keymap, WindowKeysNeverReachTheGame) {
    pushed_events::use_dummy_video();
    SdlWindow w(745, 574, "keys");
    w.show();
    const std::uint32_t id = w.id();
    using pushed_events::key;

    // F12: one screenshot, however long it is held; no key events.
    key(id, SDLK_F12, true);
    key(id, SDLK_F12, true, true);
    key(id, SDLK_F12, false);
    EXPECT_EQ(drain(w), (std::vector<Seen>{{WindowEvent::Kind::Screenshot, 0}}));

    // Alt+Enter: Alt reaches the game, Enter does not; full screen toggles
    // once per press, not per repeat, even when Alt is let go first.
    ASSERT_FALSE(w.fullscreen());
    key(id, SDLK_LALT, true);
    key(id, SDLK_RETURN, true, false, KMOD_LALT);
    key(id, SDLK_RETURN, true, true, KMOD_LALT);
    key(id, SDLK_LALT, false);
    key(id, SDLK_RETURN, false);
    EXPECT_EQ(drain(w), (std::vector<Seen>{{Down, 18}, {Up, 18}}));
    EXPECT_TRUE(w.fullscreen());
    key(id, SDLK_RETURN, true, false, KMOD_RALT);
    key(id, SDLK_RETURN, false, false, KMOD_RALT);
    EXPECT_EQ(drain(w), std::vector<Seen>{});
    EXPECT_FALSE(w.fullscreen());
}
