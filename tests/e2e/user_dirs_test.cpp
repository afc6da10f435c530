// The player's user-dirs.dirs, where the screenshot key's default folder
// comes from, is read only when a screenshot is taken: a window that takes
// none never opens it (watched through inotify on its folder). A device, a
// FIFO or a huge file in its place is not read: the data folder is used,
// and a warning says why.
#include "app/screenshot_folder.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The names of the files of the watched folder that were opened.
std::string opened_names(int watch) {
    std::string names;
    alignas(inotify_event) std::array<char, 4096> buffer{};
    for (ssize_t n; (n = read(watch, buffer.data(), buffer.size())) > 0;) {
        for (ssize_t at = 0; at < n;) {
            inotify_event e{};
            std::memcpy(&e, buffer.data() + at, sizeof e);
            if (e.len > 0) {
                names += std::string(buffer.data() + at + sizeof e) + " ";
            }
            at += static_cast<ssize_t>(sizeof e + e.len);
        }
    }
    return names;
}

} // namespace

TEST(UserDirs, AWindowThatTakesNoScreenshotNeverOpensThem) {
    const test_files::TempFolder game;
    test_files::copy_game_files(game.path());
    const test_files::TempFolder home;
    const fs::path config = home.path() / ".config";
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0) << std::strerror(errno);
    ASSERT_GE(inotify_add_watch(watch, config.c_str(), IN_OPEN), 0) << std::strerror(errno);

    const child_process::Started started =
        child_process::start({TOWNGAME_BINARY, "--dump-state", "-"}, game.path(),
                             {{"SDL_VIDEODRIVER", "dummy"},
                              {"HOME", home.path().string()},
                              {"XDG_CONFIG_HOME", std::nullopt}});
    bool stopped = false;
    // A few ticks into the run, long past start-up.
    const child_process::Finished f =
        child_process::finish(started, std::chrono::seconds(60), 0, [&](const std::string& out) {
            if (!stopped && text_lines(out).size() >= 3) {
                stopped = true;
                kill(started.pid, SIGTERM);
            }
        });
    ASSERT_TRUE(f.ended) << f.output.substr(0, 2000);
    EXPECT_TRUE(stopped) << f.output.substr(0, 2000);
    EXPECT_EQ(f.exit_code, 0) << f.output.substr(0, 2000);
    const std::string opened_by_the_run = opened_names(watch);
    EXPECT_EQ(opened_by_the_run.find("user-dirs.dirs"), std::string::npos)
        << "the run opened " << opened_by_the_run;
    // The watch does see the file opened.
    std::ifstream(config / "user-dirs.dirs").close();
    EXPECT_NE(opened_names(watch).find("user-dirs.dirs"), std::string::npos);
    close(watch);
}

TEST(UserDirs, ADeviceFifoOrHugeFileInItsPlaceIsNotRead) {
    struct Case {
        const char* name;
        // Puts the hostile file at `at`; false when this system cannot.
        std::function<bool(const fs::path& at)> make;
    };
    const std::vector<Case> cases = {
        {"link to /dev/zero",
         [](const fs::path& at) {
             fs::create_symlink("/dev/zero", at);
             return true;
         }},
        {"a device",
         [](const fs::path& at) { return mknod(at.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0; }},
        {"a FIFO", [](const fs::path& at) { return mkfifo(at.c_str(), 0644) == 0; }},
        {"a link to a FIFO",
         [](const fs::path& at) {
             fs::create_symlink(at.parent_path() / "fifo", at);
             return mkfifo((at.parent_path() / "fifo").c_str(), 0644) == 0;
         }},
        {"a sparse 100 MiB file",
         [](const fs::path& at) {
             std::ofstream(at) << "XDG_PICTURES_DIR=\"/pics\"\n";
             fs::resize_file(at, 100 << 20);
             return true;
         }},
    };
    for (const Case& c : cases) {
        const test_files::TempFolder home;
        fs::create_directories(home.path() / ".config");
        if (!c.make(home.path() / ".config" / "user-dirs.dirs")) {
            std::printf("[ skipped  ] %s: %s\n", c.name, std::strerror(errno));
            continue;
        }
        const std::string home_text = home.path().string();
        const auto env = [&](const char* name) -> const char* {
            return std::string_view(name) == "HOME" ? home_text.c_str() : nullptr;
        };
        std::ostringstream warnings;
        EXPECT_EQ(default_screenshot_folder(env, &warnings),
                  home.path() / ".local/share/towngame/screenshots")
            << c.name;
        const std::string file = (home.path() / ".config" / "user-dirs.dirs").string();
        EXPECT_TRUE(warnings.str().starts_with("towngame: cannot read " + file + ": "))
            << c.name << ": " << warnings.str();
        EXPECT_TRUE(warnings.str().ends_with("; its pictures folder is not used\n")) << c.name;
    }
}
