// The default screenshot folder: XDG_PICTURES_DIR from user-dirs.dirs, else
// the XDG data folder; looked for by a session only when it takes a
// screenshot.
#include "app/screenshot_folder.h"
#include "session/session.h"
#include "state/virtual_keys.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

using test_files::CurrentDirectory;
using test_files::TempFolder;

TEST(ScreenshotFolder, PicturesFolderFromUserDirs) {
#ifdef _WIN32
    GTEST_SKIP()
        << "Windows has no user-dirs.dirs: it has its own folders (platform/user_folders.h)";
#endif
    struct Case {
        std::string text;
        std::optional<std::filesystem::path> expected;
    };
    const std::vector<Case> cases = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
         "/home/p/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\r\n", "/home/p/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/pics/\"", "/srv/pics/"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", std::nullopt}, // the home folder: no such folder
        {"XDG_PICTURES_DIR=\"$HOME\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOMEPAGE/x\"", std::nullopt},
        {"XDG_PICTURES_DIR=\"relative/x\"", std::nullopt},
        {"XDG_PICTURES_DIR=$HOME/Pictures", std::nullopt}, // not quoted
        {"XDG_MUSIC_DIR=\"$HOME/Music\"", std::nullopt},
        {"", std::nullopt},
        // The shell's quoting, as xdg-user-dirs writes it.
        {R"(XDG_PICTURES_DIR="$HOME/My \"Pics\" \$5 \`x\` a\\b")",
         "/home/p/My \"Pics\" $5 `x` a\\b"},
        {R"(XDG_PICTURES_DIR="/srv/a\b")", "/srv/a\\b"},
        {R"(XDG_PICTURES_DIR="/srv/$USER")", std::nullopt},
        {R"(XDG_PICTURES_DIR="/srv/`id`")", std::nullopt},
        {R"(XDG_PICTURES_DIR="/srv/a" more)", std::nullopt},
        {R"(XDG_PICTURES_DIR="/srv/open)", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictures_dir_from_user_dirs(c.text, "/home/p"), c.expected) << c.text;
    }
}

TEST(ScreenshotFolder, FallsBackToTheDataFolder) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no XDG folders: it has its own (platform/user_folders.h)";
#endif
    const TempFolder dir;
    const std::string home = dir.path().string();
    std::map<std::string, std::string> env{{"HOME", home}};
    const auto lookup = [&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(default_screenshot_folder(lookup), dir.path() / ".local/share/towngame/screenshots");
    env["XDG_DATA_HOME"] = "/data";
    EXPECT_EQ(default_screenshot_folder(lookup), "/data/towngame/screenshots");

    std::filesystem::create_directories(dir.path() / ".config");
    std::ofstream(dir.path() / ".config" / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
    EXPECT_EQ(default_screenshot_folder(lookup), dir.path() / "Pictures" / "towngame");
    // The user-dirs.dirs of XDG_CONFIG_HOME, which has none here.
    env["XDG_CONFIG_HOME"] = (dir.path() / "elsewhere").string();
    EXPECT_EQ(default_screenshot_folder(lookup), "/data/towngame/screenshots");

    // A relative XDG_CONFIG_HOME is not taken: the one below the home is.
    env["XDG_CONFIG_HOME"] = "elsewhere";
    EXPECT_EQ(default_screenshot_folder(lookup), dir.path() / "Pictures" / "towngame");

    // No home: the XDG variables that are set still hold, and a
    // "$HOME/..." of user-dirs.dirs names nothing.
    env["XDG_CONFIG_HOME"] = (dir.path() / ".config").string();
    env["HOME"] = "";
    EXPECT_EQ(default_screenshot_folder(lookup), "/data/towngame/screenshots");
    env.erase("HOME");
    EXPECT_EQ(default_screenshot_folder(lookup), "/data/towngame/screenshots");
    std::ofstream(dir.path() / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/pics\"\n";
    EXPECT_EQ(default_screenshot_folder(lookup), "/pics/towngame");
    env.erase("XDG_CONFIG_HOME");
    EXPECT_EQ(default_screenshot_folder(lookup), "/data/towngame/screenshots");
    // No folder at all without a home and the variables.
    env.clear();
    EXPECT_EQ(default_screenshot_folder(lookup), std::nullopt);
}

// The folder a session is given to find is looked for when the first
// screenshot is taken, not before, and once.
TEST(ScreenshotFolder, ASessionLooksForItsFolderAtTheFirstScreenshotOnly) {
    const TempFolder dir;
    const CurrentDirectory inside(dir.path());
    GameState state;
    TForm1 form(state, [](const std::string&) {});
    form.show(0);
    int looked_for = 0;
    std::ostringstream messages;
    SessionOutputs out;
    out.errors = &messages;
    out.find_screenshot_folder = [&] {
        ++looked_for;
        return dir.path() / "found";
    };
    GameSession session(form, std::nullopt, out, 0, 100'000);
    session.handle(WindowEvent{WindowEvent::Kind::KeyDown, VkRight});
    session.run_tick();
    session.run_frame(100'000);
    session.handle(WindowEvent{WindowEvent::Kind::KeyUp, VkRight});
    EXPECT_EQ(looked_for, 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "found"));

    for (int shot = 1; shot <= 2; ++shot) {
        session.handle(WindowEvent{WindowEvent::Kind::Screenshot});
        EXPECT_EQ(looked_for, 1) << "screenshot " << shot;
        ASSERT_TRUE(std::filesystem::is_directory(dir.path() / "found")) << messages.str();
        const auto saved = std::filesystem::directory_iterator(dir.path() / "found");
        EXPECT_EQ(std::distance(begin(saved), end(saved)), shot) << messages.str();
    }
    session.finish();
}

// The folder comes from the player's files: its name reaches the terminal
// with its control bytes escaped.
TEST(ScreenshotFolder, TheSavedPathIsShownEscaped) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names may hold no control bytes";
#endif
    const TempFolder dir;
    GameState state;
    TForm1 form(state, [](const std::string&) {});
    form.show(0);
    std::ostringstream messages;
    SessionOutputs out;
    out.errors = &messages;
    out.screenshot_folder = dir.path() / "shots\x1b]0;PWNED\x07";
    GameSession session(form, std::nullopt, out, 0, 100'000);
    session.handle(WindowEvent{WindowEvent::Kind::Screenshot});
    EXPECT_NE(messages.str().find("screenshot saved to " + dir.path().string() +
                                  "/shots\\x1B]0;PWNED\\x07/"),
              std::string::npos)
        << messages.str();
    EXPECT_EQ(messages.str().find('\x1b'), std::string::npos);
    session.finish();
}
