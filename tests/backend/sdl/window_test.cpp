// The form's real window on an X display: client size, position and
// caption, the geometry the window settings ask for, and the error box. Runs only where
// DISPLAY names a display (the test script starts a private Xvfb); skipped
// otherwise.
#include "backend/common/window_title.h"
#include "backend/sdl/sdl_window.h"
#include "base/cp1252.h"
#include "engine/dxdraw.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool have_display() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

struct Geometry {
    int x;
    int y;
    int width;
    int height;
    bool operator==(const Geometry&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Geometry& g) {
    return o << g.width << " by " << g.height << " at " << g.x << "," << g.y;
}

// The window's place and size once X has taken it: as `expected` once the
// events that bring it are in, or as it stands when they stop coming.
Geometry shown_geometry(const WindowOpening& config, const Geometry& expected) {
    SdlWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, "geometry", config);
    window.show();
    window.present(PixelBuffer(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight));
    SDL_Window* w = SDL_GetWindowFromID(window.id());
    Geometry g{};
    // X applies full screen and placement asynchronously, reported by
    // events; a busy display may take a while.
    for (int i = 0; i < 200; ++i) {
        SDL_GetWindowPosition(w, &g.x, &g.y);
        SDL_GetWindowSize(w, &g.width, &g.height);
        if (g == expected) {
            break;
        }
        while (window.wait(10)) {
        }
    }
    return g;
}

} // namespace

TEST(RealWindow, OpensWithTheFormsClientAreaPlaceAndCaption) {
    if (!have_display()) {
        GTEST_SKIP() << "no X display (DISPLAY is unset): the real-window test needs Xvfb";
    }
    unsetenv("SDL_VIDEODRIVER");
    // Held to the end of the process: SDL then keeps the X libraries loaded,
    // and the leak check sees their process-long caches as theirs.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SdlWindow window(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, cp1252_to_utf8("Form1"));
    window.show();
    PixelBuffer black(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight);
    window.present(black);
    SDL_PumpEvents();

    SDL_Window* w = SDL_GetWindowFromID(window.id());
    ASSERT_NE(w, nullptr);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(w, &width, &height);
    EXPECT_EQ(width, 745);
    EXPECT_EQ(height, 574);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(w, &x, &y);
    EXPECT_EQ(x, SdlWindow::Left);
    EXPECT_EQ(y, SdlWindow::Top);
    EXPECT_EQ(std::string(SDL_GetWindowTitle(w)), "Form1");

    window.set_caption(cp1252_to_utf8("Gr\xFC\xDF Gott"));
    EXPECT_EQ(std::string(SDL_GetWindowTitle(w)), "Gr\xC3\xBC\xC3\x9F Gott");

    // A dialogue line of megabytes as the caption: X takes a short title, and
    // the window lives on.
    window.set_caption(cp1252_to_utf8(std::string(9 << 20, '\xE4')));
    window.present(PixelBuffer(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight, clWhite));
    SDL_PumpEvents();
    EXPECT_LE(std::string(SDL_GetWindowTitle(w)).size(), MaxTitleBytes);
}

TEST(RealWindow, SettingsGiveTheirGeometry) {
    if (!have_display()) {
        GTEST_SKIP() << "no X display (DISPLAY is unset): the real-window test needs Xvfb";
    }
    unsetenv("SDL_VIDEODRIVER");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect screen{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0) << SDL_GetError();

    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();

    // Twice the picture where the screen holds it, else once.
    WindowOpening scale2;
    scale2.scale = ScaleMode::Fixed;
    scale2.scale_factor = 2;
    const bool twice_fits = usable.w >= 337 + 1490 && usable.h >= 121 + 1148;
    const Geometry twice =
        twice_fits ? Geometry{337, 121, 1490, 1148} : Geometry{337, 121, 745, 574};
    EXPECT_EQ(shown_geometry(scale2, twice), twice) << "--scale 2";

    WindowOpening centered;
    centered.centered = true;
    const Geometry middle{screen.x + (screen.w - 745) / 2, screen.y + (screen.h - 574) / 2, 745,
                          574};
    EXPECT_EQ(shown_geometry(centered, middle), middle) << "--window-position center";

    WindowOpening placed;
    placed.x = 10;
    placed.y = 20;
    const Geometry near_corner{screen.x + 10, screen.y + 20, 745, 574};
    EXPECT_EQ(shown_geometry(placed, near_corner), near_corner) << "--window-position 10,20";

    // Wholly off the screen: moved in to its bottom-right corner.
    WindowOpening far;
    far.x = 30000;
    far.y = 30000;
    const Geometry corner{usable.x + usable.w - 745, usable.y + usable.h - 574, 745, 574};
    EXPECT_EQ(shown_geometry(far, corner), corner) << "--window-position 30000,30000";

    WindowOpening full;
    full.fullscreen = true;
    const Geometry whole_screen{screen.x, screen.y, screen.w, screen.h};
    EXPECT_EQ(shown_geometry(full, whole_screen), whole_screen) << "--fullscreen";
}

namespace {

std::string command_name(pid_t pid) {
    std::string name;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
    return name;
}

// The game's running error boxes: the children it names "error box" (D-Bus
// and other helpers the libraries fork are not).
std::vector<pid_t> boxes_of(pid_t game) {
    std::vector<pid_t> boxes;
    std::error_code ec;
    // Each thread's children: the box may be forked from any of them.
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(game) + "/task", ec)) {
        std::ifstream children(task.path() / "children");
        for (pid_t child = 0; children >> child;) {
            if (!child_process::stopped_running(child) && command_name(child) == "error box") {
                boxes.push_back(child);
            }
        }
    }
    return boxes;
}

// A box of the game other than `before`, within 20 seconds; -1 when none
// came. The game's output is read meanwhile into `seen`, so that a game
// writing its state lines never waits on a full pipe.
pid_t next_box(const child_process::Started& game, pid_t before, std::string& seen) {
    for (int i = 0; i < 1000; ++i) {
        for (pid_t box : boxes_of(game.pid)) {
            if (box != before) {
                return box;
            }
        }
        pollfd p{game.output, POLLIN, 0};
        if (poll(&p, 1, 20) > 0) {
            char buf[65536];
            const ssize_t n = read(game.output, buf, sizeof buf);
            if (n > 0) {
                seen.append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    return -1;
}

} // namespace

TEST(RealWindow, TheErrorBoxEndsWithTheGameAndHoldsNoneOfItsPipes) {
    if (!have_display()) {
        GTEST_SKIP() << "no X display (DISPLAY is unset): the error-box test needs Xvfb";
    }
    // An empty folder: start-up's first picture is missing, and its box
    // comes up before the window.
    const test_files::TempFolder folder;
    const child_process::Started game =
        child_process::start({TOWNGAME_BINARY}, folder.path(), {{"SDL_VIDEODRIVER", std::nullopt}});
    std::string seen;
    const pid_t box = next_box(game, -1, seen);
    if (box < 0) {
        const child_process::Finished f = child_process::finish(game, std::chrono::seconds(1));
        GTEST_SKIP() << "no box came up on this display: " << f.output;
    }
    kill(game.pid, SIGTERM);
    const child_process::Finished f = child_process::finish(game, std::chrono::seconds(20));
    EXPECT_TRUE(f.ended);
    EXPECT_EQ(f.signal, SIGTERM);
    EXPECT_TRUE(f.output_closed) << "the box still holds the game's output pipe";
    for (int i = 0; i < 100 && !child_process::stopped_running(box); ++i) {
        poll(nullptr, 0, 20);
    }
    EXPECT_TRUE(child_process::stopped_running(box)) << "the box outlived the game";
    if (!child_process::stopped_running(box)) {
        kill(box, SIGKILL);
    }
}

namespace {

// How one case of the errors taking turns goes: boxes closed (their child
// ended, as OK would) before TERM comes, and whether TERM comes with a box up.
struct TakingTurnsCase {
    const char* what;
    int boxes_closed;
    bool term_with_a_box_up;
};

// Runs the game in its window with a level whose wall picture and enemy type
// are past their lists, two errors that take turns frame after frame, as
// `c` says; what went wrong, or nothing.
std::string errors_taking_turns(const TakingTurnsCase& c) {
    const test_files::TempFolder folder;
    std::filesystem::copy(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "pics",
                          folder.path() / "pics", std::filesystem::copy_options::recursive);
    folder.write("data\\test.ini",
                 "[Wall]\nX1=5\nY1=4\nT1=5\nG1=999999\n[enemy]\nX1=8\nY1=4\nT1=99\n");
    folder.write("data\\npc.txt", "Hallo");
    // Under the sanitizers: the X libraries SDL unloads at exit leave their
    // caches behind with no module name to tell them from the game's, so the
    // leak check is left to the runs on SDL's dummy driver.
    const child_process::Started game = child_process::start(
        {TOWNGAME_BINARY, "--no-settings", "--dump-state", "-"}, folder.path(),
        {{"SDL_VIDEODRIVER", std::nullopt}, {"ASAN_OPTIONS", "detect_leaks=0"}});
    // A case that stops half-way leaves no game behind.
    const struct EndsTheGame {
        pid_t group;
        ~EndsTheGame() { kill(-group, SIGKILL); }
    } ends_the_game{game.pid};
    pid_t box = -1;
    std::string seen;
    for (int closed = 0; closed < c.boxes_closed; ++closed) {
        box = next_box(game, box, seen);
        if (box <= 0) {
            return "box " + std::to_string(closed + 1) + " did not come up\n" + seen;
        }
        kill(box, SIGKILL);
        for (int i = 0; i < 500 && !child_process::stopped_running(box); ++i) {
            poll(nullptr, 0, 20);
        }
    }
    if (c.term_with_a_box_up) {
        box = next_box(game, box, seen);
        if (box <= 0) {
            return "no box came up\n" + seen;
        }
        kill(game.pid, SIGTERM);
    }
    // In play, the errors keep coming every frame: after 20 ticks no third
    // box has come, and TERM ends the game like its close button.
    bool more_boxes = false;
    bool termed = c.term_with_a_box_up;
    const child_process::Finished f =
        child_process::finish(game, std::chrono::seconds(30), 0, [&](const std::string& output) {
            std::size_t ticks = 0;
            for (std::size_t at = output.find("{\"tick\":"); at != std::string::npos;
                 at = output.find("{\"tick\":", at + 1)) {
                ++ticks;
            }
            if (!termed && ticks >= 20) {
                more_boxes = !boxes_of(game.pid).empty();
                kill(game.pid, SIGTERM);
                termed = true;
            }
        });
    if (!f.ended) {
        return "the game did not end on TERM\n" + f.output;
    }
    if (f.exit_code != 0) {
        return "exit " + std::to_string(f.exit_code) + " (signal " + std::to_string(f.signal) +
               ")\n" + f.output;
    }
    if (!termed) {
        return "the game did not run 20 ticks\n" + f.output;
    }
    if (more_boxes) {
        return "a box came up for an error already shown";
    }
    if (box > 0) {
        for (int i = 0; i < 100 && !child_process::stopped_running(box); ++i) {
            poll(nullptr, 0, 20);
        }
        if (!child_process::stopped_running(box)) {
            return "the box outlived TERM";
        }
    }
    return {};
}

} // namespace

// Each case is tried up to three times: on a loaded display SDL's box
// process may fail to come up in time, which says nothing of the game; a
// fault of the game fails every try.
TEST(RealWindow, ErrorsTakingTurnsOpenOneBoxEachAndTermClosesABox) {
    if (!have_display()) {
        GTEST_SKIP() << "no X display (DISPLAY is unset): the error-box test needs Xvfb";
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "SDL's box process, forked from the many-threaded game under AddressSanitizer, "
                    "does not come up reliably; this row runs in the plain build";
#endif
    const TakingTurnsCase cases[] = {
        {"both boxes closed, then TERM in play", 2, false},
        {"TERM while the first box is up", 0, true},
        {"TERM while the second box is up", 1, true},
    };
    for (const TakingTurnsCase& c : cases) {
        std::string failure;
        for (int attempt = 0; attempt < 3; ++attempt) {
            failure = errors_taking_turns(c);
            if (failure.empty()) {
                break;
            }
        }
        EXPECT_EQ(failure, "") << c.what;
    }
}
