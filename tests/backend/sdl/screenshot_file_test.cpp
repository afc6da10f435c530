// Screenshots: the time-stamped name, no clash within one millisecond, the
// file holding the back surface, and F12 in the window saving one.
#include "app/window_session_loop.h"
#include "session/screenshot_file.h"
#include "support/presented_picture.h"
#include "support/sdl_png_reference.h"
#include "support/temp_folder.h"
#include "support/virtual_session.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include <set>

using test_files::TempFolder;
using namespace session_support;

namespace {

// Collects the paths in a sorted set because directory iteration has no fixed order. Each path
// starts with the folder as it was passed in, so it compares equal to one built from the same
// folder with "/".
std::set<std::filesystem::path> files_in(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        out.insert(e.path());
    }
    return out;
}

} // namespace

// Every field is zero-padded to a fixed width, the milliseconds to three digits: 6 becomes "006"
// and January 2nd becomes "0102". Number 1 adds nothing to the name; from 2 up the number follows
// as a suffix, so 12 ends in "-999-12.png".
TEST(Screenshot, NameCarriesTheTimeToTheMillisecond) {
    struct Case {
        ScreenshotTime t;
        int number;
        const char* expected;
    };
    const Case cases[] = {
        {{2026, 12, 22, 1, 35, 1, 123}, 1, "towngame-20261222-013501-123.png"},
        {{2026, 12, 22, 1, 35, 1, 123}, 2, "towngame-20261222-013501-123-2.png"},
        {{2027, 1, 2, 3, 4, 5, 6}, 1, "towngame-20270102-030405-006.png"},
        {{1999, 10, 31, 23, 59, 59, 999}, 12, "towngame-19991031-235959-999-12.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenshot_name(c.t, c.number), c.expected);
    }
}

TEST(Screenshot, LocalTimeKeepsTheMilliseconds) {
    // 1'700'000'000 seconds is the evening of 14 November 2023 in UTC. Local time may already be
    // on the 15th, but the year and month are the same in every time zone, so only those are
    // checked beside the milliseconds.
    const auto t =
        std::chrono::system_clock::from_time_t(1'700'000'000) + std::chrono::milliseconds(42);
    const ScreenshotTime s = local_screenshot_time(t);
    EXPECT_EQ(s.millisecond, 42);
    EXPECT_EQ(s.year, 2023);
    EXPECT_EQ(s.month, 11);
}

TEST(Screenshot, SavesTheSurfaceWithoutOverwriting) {
    const TempFolder dir;
    PixelBuffer surface(745, 574, clBlack);
    surface.fill_rect(10, 20, 30, 40, clRed);
    const ScreenshotTime t{2026, 12, 22, 1, 35, 1, 123};
    const std::filesystem::path a = save_screenshot(surface, dir.path(), t);
    // The same folder and the same time again: the first name is taken, so this save has to move
    // on to number 2.
    const std::filesystem::path b = save_screenshot(surface, dir.path(), t);
    EXPECT_EQ(a, dir.path() / "towngame-20261222-013501-123.png");
    EXPECT_EQ(b, dir.path() / "towngame-20261222-013501-123-2.png");
    // Comparing the whole folder also shows that no third file, such as a temporary one, is left
    // behind.
    EXPECT_EQ(files_in(dir.path()), (std::set<std::filesystem::path>{a, b}));
    // The first file is read only after the second save, so a save that wrote over it and one that
    // stored the wrong pixels would both show here.
    EXPECT_EQ(sdl_png::read(a), surface);
}

TEST(Screenshot, AMissingFolderIsMadeAndAnUnwritableOneReportedWithThePath) {
    const TempFolder dir;
    const PixelBuffer surface(745, 574);
    // Two levels are missing here, "new" and "shots", and both have to be made.
    const std::filesystem::path made = save_screenshot(surface, dir.path() / "new" / "shots",
                                                       ScreenshotTime{2026, 1, 1, 0, 0, 0, 0});
    EXPECT_TRUE(std::filesystem::is_regular_file(made)) << made;
    EXPECT_EQ(made.parent_path(), dir.path() / "new" / "shots");

    // A file stands where a folder on the way would go.
    std::ofstream(dir.path() / "blocker") << "x";
    // No folder can be made below a regular file, whoever runs the test; permission bits would not
    // stop an administrator.
    const std::filesystem::path blocked = dir.path() / "blocker" / "shots";
    try {
        save_screenshot(surface, blocked, ScreenshotTime{2026, 1, 1, 0, 0, 0, 0});
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
    }
    // A folder named with terminal controls is named with them escaped.
    try {
        save_screenshot(surface, dir.path() / "blocker" / "\x1b[31m",
                        ScreenshotTime{2026, 1, 1, 0, 0, 0, 0});
        FAIL() << "no error";
    } catch (const std::exception& e) {
        // The escape byte has to appear as the four plain characters \x1B, while the printable
        // "[31m" after it stays as it is. The slash in front and the colon behind pin the match to
        // the end of the path in the message.
        EXPECT_NE(std::string(e.what()).find("/blocker/\\x1B[31m: "), std::string::npos)
            << e.what();
    }
}

TEST(Screenshot, F12InTheWindowSavesTheBackSurface) {
    const TempFolder dir;
    VirtualSession v(std::nullopt, dir.path().string());
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    v.run_until(50'000);
    // Two full presses are queued before the loop runs again. Each has its own release, so they
    // count as two screenshots and not as one held key, and both must be kept even if they fall in
    // the same millisecond.
    pushed_events::key(v.id(), SDLK_F12, true);
    pushed_events::key(v.id(), SDLK_F12, false);
    pushed_events::key(v.id(), SDLK_F12, true);
    pushed_events::key(v.id(), SDLK_F12, false);
    v.run_until(60'000);
    v.close();
    const std::set<std::filesystem::path> shots = files_in(dir.path());
    ASSERT_EQ(shots.size(), 2u);
    for (const std::filesystem::path& p : shots) {
        // rfind with start position 0 can match only at the very beginning, so this is a "starts
        // with" test.
        EXPECT_EQ(p.filename().string().rfind("towngame-", 0), 0u) << p;
        EXPECT_EQ(p.extension(), ".png");
        EXPECT_EQ(sdl_png::read(p), v.form->DXDraw1.surface());
        EXPECT_NE(v.messages.str().find("screenshot saved to " + p.string() + "\n"),
                  std::string::npos)
            << v.messages.str();
    }
    // F12 is the window's: the game saw no key.
    EXPECT_EQ(v.record.str(), "");
}

namespace {

// Counts the pixels of exactly this colour. The mask drops the top byte, so only red, green and
// blue decide, also for a picture read back from the window.
int pale_yellow_pixels(const PixelBuffer& p) {
    int n = 0;
    for (const Color c : p.pixels()) {
        n += (c & 0xFFFFFF) == rgb(255, 255, 200) ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(Screenshot, F12AfterAFailedFrameSavesThePictureLastShown) {
    const TempFolder dir;
    VirtualSession v(std::nullopt, dir.path().string());
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    // A stone of type 1 draws properly, so the frames up to 50 ms succeed and give a good last
    // picture to compare with later.
    v.state.StoneX[1] = 2;
    v.state.StoneY[1] = 2;
    v.state.StoneT[1] = 1;
    v.run_until(50'000);
    const PixelBuffer shown = v.window->last_picture();
    // A stone type without a picture: frames now fail half-way.
    v.state.StoneT[1] = 99;
    v.run_until(100'000);
    ASSERT_FALSE(v.errors.empty());
    // This must hold for the test to mean anything: if the back surface still equalled the shown
    // picture, the final check could not tell which of the two was saved.
    ASSERT_NE(v.form->DXDraw1.surface(), shown) << "the failed frames drew nothing";
    pushed_events::key(v.id(), SDLK_F12, true);
    pushed_events::key(v.id(), SDLK_F12, false);
    v.run_until(110'000);
    v.close();
    const std::set<std::filesystem::path> shots = files_in(dir.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(sdl_png::read(*shots.begin()), shown);
}

TEST(Screenshot, AFailedF12IsShownOverThePictureNotInIt) {
    const TempFolder dir;
    // A file stands where the folder's parent would be: it cannot be made.
    std::ofstream(dir.path() / "blocker") << "x";
    const std::filesystem::path folder = dir.path() / "blocker" / "shots";
    VirtualSession v(std::nullopt, folder.string());
    pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
    v.run_until(50'000);
    pushed_events::key(v.id(), SDLK_F12, true);
    pushed_events::key(v.id(), SDLK_F12, false);
    v.run_until(60'000);
    EXPECT_NE(
        v.messages.str().find("towngame: cannot make the screenshot folder " + folder.string()),
        std::string::npos)
        << v.messages.str();
    // More than eight full rows' worth of pixels, 5960, so a few stray pixels of that colour do
    // not pass for the message. The two zero counts below show that the colour comes from the
    // overlay alone.
    EXPECT_GT(pale_yellow_pixels(presented(v.id())), 745 * 8);
    EXPECT_EQ(pale_yellow_pixels(v.form->DXDraw1.surface()), 0);
    EXPECT_EQ(pale_yellow_pixels(v.window->last_picture()), 0);
    // The game plays on, and the run ends with exit code 1 as for any
    // failed output.
    EXPECT_TRUE(v.session->running());
    EXPECT_TRUE(v.session->output_failed());
    v.close();
}

namespace {

// Pure red pixels in the corner where the frame rate and the debug lines
// are written.
int red_in_debug_corner(const PixelBuffer& p) {
    // Looks only at the top left 120 by 60 pixels, so red elsewhere in the picture does not count.
    int n = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            n += (p.pixel(x, y) & 0xFFFFFF) == clRed ? 1 : 0;
        }
    }
    return n;
}

} // namespace

TEST(Screenshot, WithoutDebugTextsOnlyTheShownPictureLosesThem) {
    const TempFolder dir;
    struct Case {
        bool debug_texts;
        bool shown_has_them;
    };
    // The saved picture must be the same in both runs; only the shown one follows the setting.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        VirtualSession v(std::nullopt, dir.path().string());
        // Set before the loop first runs, so the frames shown up to the screenshot already follow
        // the setting.
        present_frames_in(*v.window, *v.form, c.debug_texts);
        pushed_events::window_event(v.id(), SDL_WINDOWEVENT_FOCUS_GAINED);
        v.run_until(50'000);
        pushed_events::key(v.id(), SDLK_F12, true);
        pushed_events::key(v.id(), SDLK_F12, false);
        v.run_until(60'000);
        const PixelBuffer shown = presented(v.id());
        // The count is turned into yes or no, since how many red pixels there are depends on the
        // text drawn.
        EXPECT_EQ(red_in_debug_corner(shown) > 0, c.shown_has_them) << c.debug_texts;
        // The game's picture and what a screenshot saves keep them.
        EXPECT_GT(red_in_debug_corner(v.window->last_picture()), 0) << c.debug_texts;
        EXPECT_EQ(v.window->last_picture(), v.form->DXDraw1.surface()) << c.debug_texts;
        std::vector<std::filesystem::path> shots;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            shots.push_back(entry.path());
        }
        ASSERT_EQ(shots.size(), 1u) << c.debug_texts;
        EXPECT_EQ(sdl_png::read(shots[0]), v.form->DXDraw1.surface()) << c.debug_texts;
        // Both runs share the folder. Without this the second run would find two files and fail
        // the count of one.
        std::filesystem::remove(shots[0]);
        // Away from the debug lines and above the overlay's message the
        // shown picture is the game's.
        for (int y = 80; y < 500; y += 7) {
            for (int x = 0; x < 745; x += 5) {
                // Compares a grid of 60 rows by 149 columns instead of every pixel, and stops at
                // the first difference so that one fault does not print thousands of lines.
                ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFF,
                          v.form->DXDraw1.surface().pixel(x, y) & 0xFFFFFF)
                    << x << "," << y << " debug_texts " << c.debug_texts;
            }
        }
        v.close();
    }
}
