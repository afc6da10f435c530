// Where the settings file and the screenshots go by default: below the
// folders Windows names (%APPDATA%, the Pictures known folder) whatever the
// environment says, and by the XDG variables elsewhere.
#include "app/screenshot_folder.h"
#include "app/settings_file.h"
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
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
