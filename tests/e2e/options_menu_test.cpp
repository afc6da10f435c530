// The options menu in the game's window on a real X server (Xvfb with
// openbox), driven by typed keys: Escape opens it and the ticks stop,
// Jump is rebound to Space by pressing Space and the settings file gets
// that one line, Escape closes it and the ticks go on with no burst, Space
// then jumps and A does nothing, and a screenshot taken with the menu open
// is the game's picture without it.
// Skipped with the reason where Xvfb, openbox or the X tools are missing.
#include "support/child_process.h"
#include "support/read_file.h"
#include "support/sdl_png_reference.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"
#include "support/wm_display.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using wm_display::WmDisplay;

namespace {

// The game's state lines as it writes them, through a FIFO: a file would
// appear only when the run ends.
class StateLines {
  public:
    explicit StateLines(const std::filesystem::path& fifo) {
        if (mkfifo(fifo.c_str(), 0644) == 0) {
            fd_ = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        }
    }
    ~StateLines() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    StateLines(const StateLines&) = delete;
    StateLines& operator=(const StateLines&) = delete;

    bool is_open() const { return fd_ >= 0; }
    // The lines written so far.
    std::size_t count() {
        char buffer[65536];
        for (ssize_t n = 0; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            lines_ += static_cast<std::size_t>(std::count(buffer, buffer + n, '\n'));
        }
        return lines_;
    }

  private:
    int fd_ = -1;
    std::size_t lines_ = 0;
};

// Waits (up to 20 s) until `done` holds; says whether it did.
bool wait_for(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        poll(nullptr, 0, 10);
    }
    return true;
}

// The PNG files in `folder`.
std::vector<std::filesystem::path> pictures_in(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            found.push_back(entry.path());
        }
    }
    return found;
}

} // namespace

TEST(OptionsMenuOnX, RebindJumpToSpaceByPressingItInTheMenu) {
    const WmDisplay display(1280, 800);
    if (!display.why_not().empty()) {
        GTEST_SKIP() << "the options menu's X test needs Xvfb, openbox, xwininfo, xprop and "
                        "xdotool: "
                     << display.why_not();
    }
    const test_files::TempFolder folder;
    const std::filesystem::path ini = folder.path() / "towngame.ini";
    const std::filesystem::path fifo = folder.path() / "states.fifo";
    StateLines states(fifo);
    ASSERT_TRUE(states.is_open()) << "no FIFO at " << fifo;
    const std::filesystem::path keys = folder.path() / "keys.txt";
    const std::filesystem::path shots = folder.path() / "shots";
    std::filesystem::create_directory(shots);
    std::ofstream(ini) << "# mine\n";

    child_process::Started game =
        child_process::start({TOWNGAME_BINARY, "--data-dir", TOWNGAME_SOURCE_DIR, "--settings",
                              ini.string(), "--screenshot-folder", shots.string(), "--dump-state",
                              fifo.string(), "--record", keys.string()},
                             folder.path(), display.game_environment());
    const std::string window = display.window_of(game.pid);
    ASSERT_FALSE(window.empty()) << "no window came up";
    display.run("xdotool windowactivate --sync " + window);
    ASSERT_TRUE(wait_for([&] { return states.count() >= 3; })) << "no ticks ran";

    // Escape, then Keys, down to Jump, its first key, and Space: typed a
    // tenth of a second apart, so that nine ticks would have run were the
    // game not held.
    const std::size_t before = states.count();
    display.run("xdotool key --delay 100 Escape Return Down Down Down Down Return Return space");
    // F12 comes after the keys, so its picture means they were all taken.
    display.run("xdotool key F12");
    ASSERT_TRUE(wait_for([&] { return pictures_in(shots).size() == 1; })) << "no screenshot";
    const std::size_t held = states.count();
    EXPECT_LE(held, before + 1) << "ticks ran while the menu was open";
    EXPECT_EQ(test_files::read_file(ini), "# mine\nkey_jump = Space\n");

    // Closed, the ticks go on one by one: no burst for the second it was
    // open.
    display.run("xdotool key Escape");
    ASSERT_TRUE(wait_for([&] { return states.count() > held; }));
    EXPECT_LE(states.count(), held + 2) << "a burst of ticks after the menu closed";

    // Space is Jump now, and A is nothing.
    display.run("xdotool key --delay 100 space a");
    ASSERT_TRUE(wait_for([&] { return states.count() > held + 3; }));
    kill(game.pid, SIGTERM);
    const child_process::Finished f = child_process::finish(game, std::chrono::seconds(20));
    ASSERT_TRUE(f.ended) << f.output;
    EXPECT_EQ(f.exit_code, 0) << f.output;
    const std::vector<std::string> recorded = text_lines(test_files::read_file(keys));
    ASSERT_EQ(recorded.size(), 2u) << test_files::read_file(keys);
    EXPECT_NE(recorded[0].find(" down 65"), std::string::npos) << recorded[0];
    EXPECT_NE(recorded[1].find(" up 65"), std::string::npos) << recorded[1];
    EXPECT_EQ(test_files::read_file(ini), "# mine\nkey_jump = Space\n");

    // The screenshot is the game's picture, with no menu: the menu darkens
    // the whole picture around its pale panel in the middle, while the
    // game's HUD at the top has bright pixels and its middle is the town.
    const PixelBuffer shot = sdl_png::read(pictures_in(shots).at(0));
    ASSERT_EQ(shot.width(), 745);
    ASSERT_EQ(shot.height(), 574);
    bool bright = false;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            bright = bright || (shot.pixel(x, y) & 0x808080) != 0;
        }
    }
    EXPECT_TRUE(bright) << "the screenshot's top is darkened as under the menu";
    const Color middle = shot.pixel(shot.width() / 2, shot.height() / 2);
    EXPECT_NE(middle, rgb(255, 255, 220)) << "the screenshot has the menu's panel";
}
