// The game's window under a real window manager (openbox on a private Xvfb
// screen of a chosen size): remember_window reopens where the window closed,
// start after start, and remembers it maximised; a scale too large for the
// screen fits it; a place off the screen is moved in; a dragged size stays;
// the window carries the game's icon.
// Skipped with the reason where Xvfb, openbox or the X tools are missing.
#include "support/child_process.h"
#include "support/read_file.h"
#include "support/temp_folder.h"
#include "support/wm_display.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using wm_display::Geometry;
using wm_display::WmDisplay;

namespace {

// The game on `display` with the source tree's data and `args`.
child_process::Started start_game(const WmDisplay& display, const std::filesystem::path& folder,
                                  std::vector<std::string> args) {
    std::vector<std::string> argv{TOWNGAME_BINARY, "--data-dir", TOWNGAME_SOURCE_DIR};
    argv.insert(argv.end(), args.begin(), args.end());
    return child_process::start(argv, folder,
                                {{"DISPLAY", display.name()},
                                 {"SDL_VIDEODRIVER", std::nullopt},
                                 // Under the sanitizers: the X libraries SDL
                                 // unloads at exit leave their caches behind
                                 // with no module name to tell them from the
                                 // game's; the leak check is left to the runs
                                 // on SDL's dummy driver.
                                 {"ASAN_OPTIONS", "detect_leaks=0"},
                                 {"XDG_DATA_HOME", "/nonexistent"},
                                 {"XDG_DATA_DIRS", "/nonexistent"}});
}

// Closes the game as TERM does (like its close button) and gives its output.
std::string close_game(child_process::Started game) {
    kill(game.pid, SIGTERM);
    const child_process::Finished f = child_process::finish(game, std::chrono::seconds(20));
    EXPECT_TRUE(f.ended) << f.output;
    EXPECT_EQ(f.exit_code, 0) << f.output;
    return f.output;
}

bool framed(const Geometry& g) {
    return g.top > 0;
}

// The frame's place: what the client area's place is less the frame.
std::pair<int, int> frame_place(const Geometry& g) {
    return {g.x - g.left, g.y - g.top};
}

#define SKIP_WITHOUT(display)                                                                      \
    if (!(display).why_not().empty()) {                                                            \
        GTEST_SKIP() << "the window-manager tests need Xvfb, openbox, xwininfo, xprop and "        \
                        "xdotool: "                                                                \
                     << (display).why_not();                                                       \
    }

} // namespace

TEST(WindowManager, RememberWindowReopensWhereItClosedStartAfterStart) {
    const WmDisplay display(1920, 1080);
    SKIP_WITHOUT(display);
    const test_files::TempFolder folder;
    const std::filesystem::path ini = folder.path() / "towngame.ini";
    std::ofstream(ini) << "remember_window = true\nwindow_position = 401,320\n";

    // The first start, moved by the player to put its frame at 600,300.
    child_process::Started game = start_game(display, folder.path(), {"--settings", ini.string()});
    std::string window = display.window_of(game.pid);
    ASSERT_FALSE(window.empty()) << "no window came up";
    const Geometry opened = display.geometry_when(window, framed);
    EXPECT_EQ(frame_place(opened), (std::pair<int, int>{401, 320})) << opened;
    display.run("xdotool windowmove " + window + " 600 300");
    const Geometry moved = display.geometry_when(window, [](const Geometry& g) {
        return frame_place(g) == std::pair<int, int>{600, 300};
    });
    ASSERT_EQ(frame_place(moved), (std::pair<int, int>{600, 300})) << moved;
    close_game(game);

    // Three starts more: each opens where the last one closed, and the file
    // keeps that place.
    for (int start = 2; start <= 4; ++start) {
        game = start_game(display, folder.path(), {"--settings", ini.string()});
        window = display.window_of(game.pid);
        ASSERT_FALSE(window.empty()) << "start " << start << ": no window came up";
        const Geometry g = display.geometry_when(window, [&](const Geometry& now) {
            return framed(now) && now.x == moved.x && now.y == moved.y;
        });
        EXPECT_EQ(g, moved) << "start " << start;
        close_game(game);
        EXPECT_NE(test_files::read_file(ini).find("window_position = 600,300"), std::string::npos)
            << "start " << start << ":\n"
            << test_files::read_file(ini);
    }
}

TEST(WindowManager, RememberWindowKeepsMaximisedAsASettingOfItsOwn) {
    const WmDisplay display(1920, 1080);
    SKIP_WITHOUT(display);
    const test_files::TempFolder folder;
    const std::filesystem::path ini = folder.path() / "towngame.ini";
    std::ofstream(ini) << "remember_window = true\nwindow_position = 401,320\n";
    const auto maximised = [](const Geometry& g) { return g.width + g.left + g.right == 1920; };

    child_process::Started game = start_game(display, folder.path(), {"--settings", ini.string()});
    std::string window = display.window_of(game.pid);
    ASSERT_FALSE(window.empty()) << "no window came up";
    const Geometry opened = display.geometry_when(window, framed);
    // A double click on the title bar maximises under openbox.
    display.run("xdotool mousemove " + std::to_string(opened.x + 300) + " " +
                std::to_string(opened.y - opened.top / 2) + " click --repeat 2 --delay 80 1");
    const Geometry big = display.geometry_when(window, maximised);
    ASSERT_TRUE(maximised(big)) << big;
    close_game(game);
    const std::string file = test_files::read_file(ini);
    EXPECT_NE(file.find("maximised = true"), std::string::npos) << file;
    EXPECT_NE(file.find("window_position = 401,320"), std::string::npos)
        << "a maximised window wrote its place:\n"
        << file;

    game = start_game(display, folder.path(), {"--settings", ini.string()});
    window = display.window_of(game.pid);
    ASSERT_FALSE(window.empty()) << "no window came up again";
    const Geometry again = display.geometry_when(window, maximised);
    EXPECT_TRUE(maximised(again)) << again;
    close_game(game);
}

TEST(WindowManager, TheWindowIsKeptToTheScreen) {
    struct Case {
        const char* what;
        int screen_w;
        int screen_h;
        std::vector<std::string> args;
        // The client area's size, and where the frame is, from the screen's
        // size and the frame (-1: the far edge).
        int width;
        int height;
        int frame_x;
        int frame_y;
        bool noted;
    };
    const Case cases[] = {
        {"--scale 2 on a 1080-pixel screen",
         1920,
         1080,
         {"--scale", "2"},
         745,
         574,
         337,
         121,
         true},
        {"--scale 2 on a screen that holds it",
         2560,
         1600,
         {"--scale", "2"},
         1490,
         1148,
         337,
         121,
         false},
        {"--scale 3 on a 1600-pixel screen",
         2560,
         1600,
         {"--scale", "3"},
         1490,
         1148,
         337,
         121,
         true},
        {"far past the bottom-right corner",
         1920,
         1080,
         {"--window-position", "30000,30000"},
         745,
         574,
         -1,
         -1,
         false},
        {"above and left of the screen",
         1920,
         1080,
         {"--window-position", "-5000,-20"},
         745,
         574,
         0,
         0,
         false},
        {"a monitor that is not there", 1920, 1080, {"--display", "3"}, 745, 574, 337, 121, false},
    };
    for (const Case& c : cases) {
        const WmDisplay display(c.screen_w, c.screen_h);
        SKIP_WITHOUT(display);
        const test_files::TempFolder folder;
        std::vector<std::string> args{"--no-settings"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const child_process::Started game = start_game(display, folder.path(), args);
        const std::string window = display.window_of(game.pid);
        ASSERT_FALSE(window.empty()) << c.what << ": no window came up";
        const auto expected_frame = [&](const Geometry& g) {
            return std::pair<int, int>{
                c.frame_x < 0 ? c.screen_w - (g.width + g.left + g.right) : c.frame_x,
                c.frame_y < 0 ? c.screen_h - (g.height + g.top + g.bottom) : c.frame_y};
        };
        const Geometry g = display.geometry_when(window, [&](const Geometry& now) {
            return framed(now) && now.width == c.width && frame_place(now) == expected_frame(now);
        });
        EXPECT_EQ(g.width, c.width) << c.what << ": " << g;
        EXPECT_EQ(g.height, c.height) << c.what << ": " << g;
        EXPECT_EQ(frame_place(g), expected_frame(g)) << c.what << ": " << g;
        const std::string output = close_game(game);
        EXPECT_EQ(output.find("does not fit the screen") != std::string::npos, c.noted)
            << c.what << ":\n"
            << output;
    }
}

TEST(WindowManager, ADraggedSizeStays) {
    const WmDisplay display(1920, 1080);
    SKIP_WITHOUT(display);
    const test_files::TempFolder folder;
    const child_process::Started game = start_game(display, folder.path(), {"--no-settings"});
    const std::string window = display.window_of(game.pid);
    ASSERT_FALSE(window.empty()) << "no window came up";
    display.geometry_when(window, framed);
    display.run("xdotool windowsize " + window + " 1000 700");
    const auto dragged = [](const Geometry& g) { return g.width == 1000 && g.height == 700; };
    EXPECT_TRUE(dragged(display.geometry_when(window, dragged)));
    // Once the game has handled the new size, it is still the size.
    display.run("xdotool windowmove " + window + " 100 100");
    const Geometry later = display.geometry_when(window, [](const Geometry& g) {
        return frame_place(g) == std::pair<int, int>{100, 100};
    });
    EXPECT_TRUE(dragged(later)) << later;
    close_game(game);
}

TEST(WindowManager, TheWindowCarriesTheGamesIcon) {
    const WmDisplay display(1280, 1024);
    SKIP_WITHOUT(display);
    const test_files::TempFolder folder;
    const child_process::Started game = start_game(display, folder.path(), {"--no-settings"});
    const std::string window = display.window_of(game.pid);
    ASSERT_FALSE(window.empty()) << "no window came up";
    const std::string icon = display.run("xprop -id " + window + " _NET_WM_ICON");
    EXPECT_NE(icon.find("Icon (48 x 48)"), std::string::npos) << icon.substr(0, 200);
    close_game(game);
}

TEST(WindowManager, FullScreenFromMaximisedComesBackMaximised) {
    const WmDisplay display(1920, 1080);
    SKIP_WITHOUT(display);
    const test_files::TempFolder folder;
    const child_process::Started game = start_game(display, folder.path(), {"--no-settings"});
    const std::string window = display.window_of(game.pid);
    ASSERT_FALSE(window.empty()) << "no window came up";
    const Geometry opened = display.geometry_when(window, framed);
    const auto maximised = [](const Geometry& g) {
        return g.top > 0 && g.width + g.left + g.right == 1920;
    };
    const auto full_screen = [](const Geometry& g) {
        return g.x == 0 && g.y == 0 && g.width == 1920 && g.height == 1080;
    };
    display.run("xdotool mousemove " + std::to_string(opened.x + 300) + " " +
                std::to_string(opened.y - opened.top / 2) + " click --repeat 2 --delay 80 1");
    const Geometry big = display.geometry_when(window, maximised);
    ASSERT_TRUE(maximised(big)) << big;
    // Alt+Enter there and back.
    display.run("xdotool key --window " + window + " alt+Return");
    const Geometry full = display.geometry_when(window, full_screen);
    EXPECT_TRUE(full_screen(full)) << full;
    display.run("xdotool key --window " + window + " alt+Return");
    // The window manager may pass through other sizes on the way back.
    const Geometry back =
        display.geometry_when(window, [&](const Geometry& g) { return g == big; });
    EXPECT_EQ(back, big) << "the window came back from full screen not maximised";
    close_game(game);
}
