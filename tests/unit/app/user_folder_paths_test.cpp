// Where the settings file and the screenshots go by default: below the
// folders Windows names (%APPDATA%, the Pictures known folder) whatever the
// environment says, and by the XDG variables elsewhere.
#include "app/screenshot_folder.h"
#include "app/settings_file.h"
#include "platform/user_folders.h"
#include "platform/utf8_path.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

TEST(UserFolderPaths, SettingsAndScreenshotsFollowTheSystemsFolders) {
    const std::map<std::string, std::string> env{
        {"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/cfg"}, {"XDG_DATA_HOME", "/data"}};
    const auto lookup = [&](const char* name) -> const char* {
        const auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
    const std::optional<SystemUserFolders> system = system_user_folders();
#ifdef _WIN32
    ASSERT_TRUE(system);
    const char* appdata = std::getenv("APPDATA");
    ASSERT_NE(appdata, nullptr);
    EXPECT_EQ(system->settings, fs::path(appdata));
    ASSERT_TRUE(system->pictures);
    EXPECT_TRUE(system->pictures->is_absolute()) << system->pictures->string();
    EXPECT_EQ(default_settings_path(lookup), system->settings / "towngame" / "towngame.ini");
    EXPECT_EQ(default_screenshot_folder(lookup), *system->pictures / "towngame");
#else
    EXPECT_FALSE(system);
    EXPECT_EQ(default_settings_path(lookup), fs::path("/cfg/towngame/towngame.ini"));
    EXPECT_EQ(default_screenshot_folder(lookup), fs::path("/data/towngame/screenshots"));
#endif
}

// A player's folder may be named in any script (on Windows the settings and
// pictures lie below the user's own folder): its name reaches messages in
// UTF-8, and nothing fails on the way.
TEST(UserFolderPaths, SettingsBelowAFolderNamedInAnyScript) {
    const test_files::TempFolder dir;
    const std::string folder_name = "\xD0\xAE\xD0\xBB\xD1\x8F J\xC3\xB6rg"; // "Юля Jörg"
    const fs::path folder = dir.path() / utf8_path(folder_name);
    fs::create_directories(folder);
    const fs::path file = folder / "towngame.ini";
    std::ofstream(file) << "no_such_setting = 1\n";
    std::ostringstream warnings;
    EXPECT_NO_THROW(read_settings(file, warnings));
    EXPECT_NE(warnings.str().find(folder_name), std::string::npos) << warnings.str();
    EXPECT_EQ(save_settings(file, {{"fullscreen", "true"}}), "");
    std::ostringstream again;
    EXPECT_TRUE(read_settings(file, again).fullscreen);
}
