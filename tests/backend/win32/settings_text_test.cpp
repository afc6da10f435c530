// A build without SDL never names SDL to its players: the settings file's
// header and the bindings' help say "key names" and "controller button
// names" alone.
#include "app/command_line.h"
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <string>

TEST(Win32SettingsText, NamesNoSdl) {
    const std::string header = settings_template();
    EXPECT_EQ(header.find("SDL"), std::string::npos) << header;
    EXPECT_NE(header.find("# Keys are key names (Up, A, Space, Return, F12, Keypad 5...), each\n"),
              std::string::npos);
    EXPECT_NE(
        header.find("# are controller button names (a, b, x, y, back, start, leftshoulder,\n"),
        std::string::npos);
    EXPECT_EQ(parse_command_line({"--set", "key_up=Nothing"}).error,
              "--set key_up takes key names such as Up, A, Space, F12, Keypad 5, each after "
              "optional Ctrl+, Alt+, Shift+, separated by commas, not \"Nothing\"");
    EXPECT_EQ(parse_command_line({"--set", "pad_jump=z"}).error,
              "--set pad_jump takes controller button names such as a, b, x, y, back, start, "
              "leftshoulder, dpup, separated by commas, not \"z\"");
}
