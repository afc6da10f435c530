// A settings save while another program (flock(1)) holds the lock of the
// settings file's folder, in the game's window on a real X server (Xvfb
// with openbox): the window stays live while the change waits (a screenshot
// is taken meanwhile), the change is given up and said after its wait, the
// file is left as it was, and closing the window or TERM during a wait end
// the game at once. Skipped with the reason where Xvfb, openbox or the X
// tools are missing.
#include "support/child_process.h"
#include "support/read_file.h"
#include "support/temp_folder.h"
#include "support/wm_display.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

using wm_display::WmDisplay;

namespace {

// Whether another process holds the lock of `folder`.
bool locked_by_another(const std::filesystem::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool busy = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return busy;
}

// The pictures in `folder`.
std::size_t pictures_in(const std::filesystem::path& folder) {
    std::size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        n += entry.path().extension() == ".png" ? 1 : 0;
    }
    return n;
}

constexpr const char* GivenUp =
    " is held by another program: the change was not written; it holds for this run only";

} // namespace

TEST(SettingsLockOnX, AHeldLockNeverFreezesTheWindowAndClosingOrTermEndIt) {
    const WmDisplay display(1280, 800);
    if (!display.why_not().empty()) {
        GTEST_SKIP() << "the settings lock's X test needs Xvfb, openbox, xwininfo, xprop and "
                        "xdotool: "
                     << display.why_not();
    }
    const test_files::TempFolder folder;
    const std::filesystem::path config = folder.path() / "config";
    const std::filesystem::path shots = folder.path() / "shots";
    std::filesystem::create_directory(config);
    std::filesystem::create_directory(shots);
    const std::filesystem::path ini = config / "towngame.ini";
    std::ofstream(ini) << "# mine\n";
    child_process::Started holder = child_process::start(
        {"/usr/bin/env", "flock", config.string(), "sleep", "120"}, folder.path());
    ASSERT_TRUE(WmDisplay::wait_for([&] { return locked_by_another(config); }))
        << "flock took no lock";

    for (const bool by_term : {false, true}) {
        child_process::Started game =
            child_process::start({TOWNGAME_BINARY, "--data-dir", TOWNGAME_SOURCE_DIR, "--settings",
                                  ini.string(), "--screenshot-folder", shots.string()},
                                 folder.path(), display.game_environment());
        const std::string window = display.window_of(game.pid);
        ASSERT_FALSE(window.empty()) << "no window came up";
        display.run("xdotool windowactivate --sync " + window);
        // The full-screen key saves; while that save waits, F12 is taken.
        const std::size_t pictures = pictures_in(shots);
        display.run("xdotool key alt+Return");
        display.run("xdotool key F12");
        ASSERT_TRUE(WmDisplay::wait_for([&] { return pictures_in(shots) > pictures; }))
            << "the window froze while the save waited";

        child_process::Finished f;
        if (by_term) {
            display.run("xdotool key alt+Return");
            kill(game.pid, SIGTERM);
            f = child_process::finish(game, std::chrono::seconds(1));
        } else {
            // Given up after its wait and said; then a second change waits
            // and the window is closed meanwhile.
            bool closed = false;
            f = child_process::finish(
                game, std::chrono::seconds(30), 0, [&](const std::string& output) {
                    if (!closed && output.find(GivenUp) != std::string::npos) {
                        closed = true;
                        display.run("xdotool key alt+Return");
                        display.run("xdotool key alt+F4");
                    }
                });
            EXPECT_TRUE(closed) << f.output;
            EXPECT_NE(f.output.find("towngame: the settings file " + ini.string() + GivenUp),
                      std::string::npos)
                << f.output;
        }
        EXPECT_TRUE(f.ended) << (by_term ? "TERM" : "closing")
                             << " did not end the game at once: " << f.output;
        EXPECT_EQ(f.exit_code, 1) << f.output;
        EXPECT_EQ(test_files::read_file(ini), "# mine\n");
    }
    kill(-holder.pid, SIGTERM);
    child_process::finish(holder, std::chrono::seconds(5));
}
