// The options menu in the SDL window: Escape opens it and the game holds
// still, a key rebound by pressing it works at once and is written to the
// settings file alone, closing goes on with no burst, and nothing the game
// writes (recordings, screenshots) has the menu.
#include "support/presented_picture.h"
#include "support/read_file.h"
#include "support/sdl_png_reference.h"
#include "support/temp_folder.h"
#include "support/virtual_session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace session_support;
using test_files::TempFolder;

namespace {

// Presses and releases `sym`, then runs the loop 10 ms on.
void tap(VirtualSession& v, SDL_Keycode sym) {
    pushed_events::key(v.id(), sym, true);
    pushed_events::key(v.id(), sym, false);
    v.run_until(v.now_us + 10'000);
}

// The settings file's lines that are not comments or empty.
std::vector<std::string> setting_lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    for (const std::string& line : text_lines(test_files::read_file(file))) {
        if (!line.empty() && line[0] != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

} // namespace

TEST(OptionsMenuWindow, RebindJumpToSpaceByPressingIt) {
    const TempFolder dir;
    const std::filesystem::path file = dir.path() / "towngame.ini";
    VirtualSession v(std::nullopt, dir.path().string());
    v.open_menu_with(file, true);
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    v.run_until(250'000);
    ASSERT_EQ(v.session->ticks(), 2);

    // Escape opens it; the ticks and frames stop under it, and the picture
    // under it is the last one shown.
    tap(v, SDLK_ESCAPE);
    ASSERT_TRUE(v.menu->open());
    const long long flips = v.form->DXDraw1.flip_count();
    const PixelBuffer under = v.window->last_picture();
    v.run_until(1'250'000);
    EXPECT_EQ(v.session->ticks(), 2);
    EXPECT_EQ(v.form->DXDraw1.flip_count(), flips);
    EXPECT_EQ(v.window->last_picture(), under);
    EXPECT_NE(presented(v.id()), under) << "the menu is not shown";

    // Keys, down to jump, its first key, Space.
    for (SDL_Keycode k : {SDLK_RETURN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN,
                          SDLK_RETURN, SDLK_SPACE}) {
        tap(v, k);
    }
    EXPECT_EQ(setting_lines(file), std::vector<std::string>{"key_jump = Space"});
    EXPECT_EQ(v.session->ticks(), 2);

    // A screenshot with the menu open is the game's picture without it.
    tap(v, SDLK_F12);
    std::vector<std::filesystem::path> shots;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        if (entry.path().extension() == ".png") {
            shots.push_back(entry.path());
        }
    }
    ASSERT_EQ(shots.size(), 1u) << v.messages.str();
    EXPECT_EQ(sdl_png::read(shots[0]), under);

    // Escape closes it: the ticks go on from there, one every 100 ms, with
    // no burst for the time it was open.
    const std::int64_t closed_at = v.now_us;
    tap(v, SDLK_ESCAPE);
    EXPECT_FALSE(v.menu->open());
    v.run_until(closed_at + 250'000);
    EXPECT_EQ(v.session->ticks(), 4);
    // No key typed in the menu reached the game or the recording.
    EXPECT_EQ(v.record.str(), "");

    // Space jumps now (the game gets jump's A), and A does nothing.
    tap(v, SDLK_SPACE);
    tap(v, SDLK_a);
    EXPECT_EQ(v.record.str(), "4 down 65\n4 up 65\n");
    v.close();
    EXPECT_EQ(setting_lines(file), std::vector<std::string>{"key_jump = Space"});
}

TEST(OptionsMenuWindow, WhereTheMenuIsNotAllowedEscapeIsAKeyAsToday) {
    const TempFolder dir;
    for (const bool with_menu : {false, true}) {
        VirtualSession v;
        if (with_menu) {
            // As in a replay.
            v.open_menu_with(dir.path() / "towngame.ini", false);
        }
        pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
        v.run_until(150'000);
        tap(v, SDLK_ESCAPE);
        v.run_until(450'000);
        EXPECT_EQ(v.session->ticks(), 4);
        EXPECT_EQ(v.record.str(), "1 down 27\n1 up 27\n") << with_menu;
        EXPECT_FALSE(v.menu && v.menu->open());
        v.close();
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "towngame.ini"));
}
