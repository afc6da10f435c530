// The settings file: every key read from the file, bad values warned about
// in one line and replaced by their defaults, the file written back changing
// only what the player changed, where the file is, and the manual's table
// of settings in step with the settings table.
#include "app/settings_file.h"
#include "support/read_file.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <fstream>
#include <map>
#include <sstream>

using test_files::TempFolder;

namespace {

Settings parsed(const std::string& text, std::string* warnings = nullptr) {
    std::ostringstream w;
    Settings s = parse_settings(text, "/home/p/.config/towngame/towngame.ini", w);
    if (warnings != nullptr) {
        *warnings = w.str();
    } else {
        EXPECT_EQ(w.str(), "") << text;
    }
    return s;
}

std::string formatted(const Settings& s, std::string_view key) {
    const SettingRow* row = find_setting(key);
    EXPECT_NE(row, nullptr) << key;
    return row != nullptr ? row->format(s) : std::string();
}

void write(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

} // namespace

TEST(SettingsFile, EveryKeyIsReadWithItsValues) {
    struct Case {
        std::string line;
        std::string key;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"fullscreen = true", "fullscreen", "true"},
        {"fullscreen=off", "fullscreen", "false"},
        {"scale = integer", "scale", "integer"},
        {"scale = FIT", "scale", "fit"},
        {"scale = 3", "scale", "3"},
        {"window_position = center", "window_position", "center"},
        {"window_position = -20, 40", "window_position", "-20,40"},
        {"display = 1", "display", "1"},
        {"maximised = true", "maximised", "true"},
        {"remember_window = yes", "remember_window", "true"},
        {"pause_unfocused = true", "pause_unfocused", "true"},
        {"screenshot_folder = /tmp/shots ", "screenshot_folder", "/tmp/shots"},
        {"key_up = w, Up", "key_up", "W, Up"},
        {"key_down = s", "key_down", "S"},
        {"key_left = Keypad 4", "key_left", "Keypad 4"},
        {"key_right = d", "key_right", "D"},
        {"key_jump = space", "key_jump", "Space"},
        {"key_punch = ctrl+return", "key_punch", "Ctrl+Return"},
        {"key_test_x =", "key_test_x", ""},
        {"key_test_y = F5", "key_test_y", "F5"},
        {"key_screenshot = printscreen, F12", "key_screenshot", "PrintScreen, F12"},
        {"key_fullscreen = F11", "key_fullscreen", "F11"},
        {"pad_up = dpup, y", "pad_up", "dpup, y"},
        {"pad_down = DPDOWN", "pad_down", "dpdown"},
        {"pad_left = leftshoulder", "pad_left", "leftshoulder"},
        {"pad_right = rightshoulder", "pad_right", "rightshoulder"},
        {"pad_jump = b", "pad_jump", "b"},
        {"pad_punch = ", "pad_punch", ""},
        {"pad_test_x = leftstick", "pad_test_x", "leftstick"},
        {"pad_test_y = rightstick", "pad_test_y", "rightstick"},
        {"pad_screenshot = back", "pad_screenshot", "back"},
        {"pad_fullscreen = start", "pad_fullscreen", "start"},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        EXPECT_EQ(formatted(parsed("# mine\n\n" + c.line + "\r\n"), c.key), c.stored) << c.line;
        covered.insert(c.key);
    }
    for (const SettingRow& row : settings_table()) {
        EXPECT_EQ(covered.count(std::string(row.key)), 1u) << row.key << " has no case";
    }
}

TEST(SettingsFile, ABadLineWarnsInOneLineAndKeepsTheDefault) {
    struct Case {
        std::string text;
        std::string warning;
    };
    const std::string file = "/home/p/.config/towngame/towngame.ini";
    const std::vector<Case> cases = {
        {"scale = huge", file + ":1: bad value \"huge\" for scale (fit, integer or a whole number "
                                "from 1 to 8); using the default \"fit\"\n"},
        {"\nscale = 9", file + ":2: bad value \"9\" for scale (fit, integer or a whole number from "
                               "1 to 8); using the default \"fit\"\n"},
        {"fullscreen = maybe",
         file + ":1: bad value \"maybe\" for fullscreen (true or false); using the default "
                "\"false\"\n"},
        {"window_position = 10", file + ":1: bad value \"10\" for window_position (X,Y in pixels "
                                        "or center); using the default \"337,121\"\n"},
        {"display = -1", file + ":1: bad value \"-1\" for display (a whole number from 0 to 63); "
                                "using the default \"0\"\n"},
        {"colour = red", file + ":1: unknown setting \"colour\"; ignored\n"},
        {"just words", file + ":1: not a setting (key = value): \"just words\"; ignored\n"},
    };
    for (const Case& c : cases) {
        std::string warnings;
        const Settings s = parsed(c.text, &warnings);
        EXPECT_EQ(warnings, "towngame: " + c.warning) << c.text;
        for (const SettingRow& row : settings_table()) {
            EXPECT_EQ(row.format(s), default_value(row)) << c.text;
        }
    }
    // A bad key name keeps the default keys, not some of the new ones.
    std::string warnings;
    const Settings s = parsed("key_jump = Space, NoSuchKey\npad_jump = z", &warnings);
    EXPECT_EQ(formatted(s, "key_jump"), "A");
    EXPECT_EQ(formatted(s, "pad_jump"), "a");
    EXPECT_NE(warnings.find(":1: bad value \"Space, NoSuchKey\" for key_jump"), std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find(":2: bad value \"z\" for pad_jump"), std::string::npos) << warnings;
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 2);
}

TEST(SettingsFile, MissingAndUnreadableFilesGiveTheDefaults) {
    const TempFolder dir;
    std::ostringstream warnings;
    const Settings missing = read_settings(dir.path() / "none.ini", warnings);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(formatted(missing, "window_position"), "337,121");

    std::filesystem::create_directory(dir.path() / "folder.ini");
    read_settings(dir.path() / "folder.ini", warnings);
    EXPECT_EQ(warnings.str(), "towngame: cannot read the settings file " +
                                  (dir.path() / "folder.ini").string() + "; using the defaults\n");
}

TEST(SettingsFile, TheTemplateCommentsEveryKeyAtItsDefault) {
    const std::string t = settings_template();
    for (const SettingRow& row : settings_table()) {
        const std::string d = default_value(row);
        const std::string line =
            "\n#" + std::string(row.key) + (d.empty() ? " =" : " = " + d) + "\n";
        EXPECT_NE(t.find(line), std::string::npos) << row.key;
        // Each commented line follows its own comment.
        const std::size_t at = t.find(line);
        const std::string before = t.substr(0, at);
        const std::string first_words = row.comment.substr(0, row.comment.find(' ', 8));
        EXPECT_NE(before.rfind(first_words), std::string::npos) << row.key;
    }
    const Settings s = parsed(t);
    for (const SettingRow& row : settings_table()) {
        EXPECT_EQ(row.format(s), default_value(row));
    }
}

TEST(SettingsFile, WritingChangesOnlyWhatThePlayerChanged) {
    const TempFolder dir;
    const std::filesystem::path p = dir.path() / "config" / "towngame" / "towngame.ini";
    // First write: the template with the one change, in a folder made for it.
    ASSERT_EQ(save_settings(p, {{"fullscreen", "true"}}), "");
    const std::string first = test_files::read_file(p);
    EXPECT_EQ(first, set_setting(settings_template(), "fullscreen", "true"));
    EXPECT_EQ(formatted(parsed(first), "fullscreen"), "true");
    EXPECT_EQ(formatted(parsed(first), "scale"), "fit");

    // The player's own file: comments, order, odd spacing and unknown lines
    // all stay; only the changed lines differ.
    const std::string mine = "; mine\nscale=2\n  key_jump =  space\n#fullscreen = false\n"
                             "window_position = 1,2\nfuture_key = 5";
    write(p, mine);
    ASSERT_EQ(save_settings(p, {{"fullscreen", "true"}, {"window_position", "10,20"}}), "");
    EXPECT_EQ(test_files::read_file(p), "; mine\nscale=2\n  key_jump =  space\nfullscreen = true\n"
                                        "window_position = 10,20\nfuture_key = 5");
    ASSERT_EQ(save_settings(p, {{"display", "1"}}), "");
    EXPECT_EQ(test_files::read_file(p), "; mine\nscale=2\n  key_jump =  space\nfullscreen = true\n"
                                        "window_position = 10,20\nfuture_key = 5\ndisplay = 1\n");

    // Setting a value it already has changes no byte.
    const std::string now = test_files::read_file(p);
    EXPECT_EQ(set_setting(now, "display", "1"), now);
    EXPECT_EQ(set_setting("a = 1\nscale = 2", "scale", "2"), "a = 1\nscale = 2");
}

TEST(SettingsFile, ALinkedFileIsWrittenWhereTheLinkPoints) {
    const TempFolder dir;
    write(dir.path() / "dotfiles.ini", "scale = 2\n");
    std::filesystem::create_symlink(dir.path() / "dotfiles.ini", dir.path() / "towngame.ini");
    ASSERT_EQ(save_settings(dir.path() / "towngame.ini", {{"fullscreen", "true"}}), "");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "towngame.ini"));
    EXPECT_EQ(test_files::read_file(dir.path() / "dotfiles.ini"), "scale = 2\nfullscreen = true\n");
}

TEST(SettingsFile, AnUnwritableFolderIsReportedAndTheOldFileKept) {
    const TempFolder dir;
    write(dir.path() / "blocker", "x");
    const std::filesystem::path under_file = dir.path() / "blocker" / "towngame.ini";
    EXPECT_NE(save_settings(under_file, {{"fullscreen", "true"}})
                  .find("cannot make the folder " + (dir.path() / "blocker").string()),
              std::string::npos);

    // The settings file is a folder: nothing can be read or replaced.
    const std::filesystem::path folder = dir.path() / "towngame.ini";
    std::filesystem::create_directory(folder);
    EXPECT_NE(save_settings(folder, {{"fullscreen", "true"}}), "");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(SettingsFile, TheClosingPlaceIsWrittenOnlyWhereItChanged) {
    using Changes = std::vector<std::pair<std::string, std::string>>;
    const Settings opened;
    EXPECT_EQ(closing_place(opened, 337, 121, 0), Changes{});
    EXPECT_EQ(closing_place(opened, 40, 30, 0), (Changes{{"window_position", "40,30"}}));
    EXPECT_EQ(closing_place(opened, 337, 121, 1), (Changes{{"display", "1"}}));
    Settings centred = parsed("window_position = center");
    EXPECT_EQ(closing_place(centred, 337, 121, 0), (Changes{{"window_position", "337,121"}}));
}

TEST(SettingsFile, ItsPlaceFollowsXdgConfigHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::filesystem::path> expected;
    };
    const std::vector<Case> cases = {
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/p"}}, "/cfg/towngame/towngame.ini"},
        {{{"HOME", "/home/p"}}, "/home/p/.config/towngame/towngame.ini"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/p"}},
         "/home/p/.config/towngame/towngame.ini"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.config/towngame/towngame.ini"},
        {{{"XDG_CONFIG_HOME", "/cfg"}}, "/cfg/towngame/towngame.ini"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto env = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(default_settings_path(env), c.expected);
    }
}

TEST(SettingsFile, TheManualTableListsEverySettingWithItsDefault) {
    std::istringstream readme(
        test_files::read_file(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "docs" / "manual.md"));
    std::map<std::string, std::string> listed;
    bool in_table = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| setting |")) {
            in_table = true;
            continue;
        }
        if (in_table && !line.starts_with("|")) {
            break;
        }
        if (in_table && line.starts_with("| `")) {
            const std::size_t key_end = line.find('`', 3);
            const std::string key = line.substr(3, key_end - 3);
            const std::size_t cell = line.find("| ", key_end) + 2;
            std::string value = line.substr(cell, line.find(" |", cell) - cell);
            value = value == "(empty)" ? "" : value.substr(1, value.size() - 2);
            listed[key] = value;
        }
    }
    std::map<std::string, std::string> known;
    for (const SettingRow& row : settings_table()) {
        known[std::string(row.key)] = default_value(row);
    }
    EXPECT_EQ(listed, known);
}

TEST(SettingsFile, ListKeysShowsTheFileAndTheFlagsInForce) {
    const TempFolder dir;
    write(dir.path() / "my.ini", "key_jump = Space\npad_punch = b\nscale = 99\n");
    const auto r = run_command_support::run_game(
        "--settings my.ini --set key_test_y=F5 --list-keys", dir.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const std::string file = (dir.path() / "my.ini").string();
    EXPECT_EQ(r.out, "towngame: " + file +
                         ":3: bad value \"99\" for scale (fit, integer or a whole number from 1 to "
                         "8); using the default \"fit\"\n"
                         "up: keys Up; buttons dpup\n"
                         "down: keys Down; buttons dpdown\n"
                         "left: keys Left; buttons dpleft\n"
                         "right: keys Right; buttons dpright\n"
                         "jump: keys Space; buttons a\n"
                         "punch: keys S; buttons b\n"
                         "test_x: keys X; buttons (none)\n"
                         "test_y: keys F5; buttons (none)\n"
                         "screenshot: keys F12; buttons (none)\n"
                         "fullscreen: keys Alt+Return, Alt+Keypad Enter; buttons (none)\n"
                         "quit: keys Ctrl+Q; buttons back with start\n");
    // --no-settings reads no file at all.
    const auto none =
        run_command_support::run_game("--settings my.ini --no-settings --list-keys", dir.path());
    EXPECT_EQ(none.out.find("towngame:"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find("jump: keys A; buttons a\n"), std::string::npos) << none.out;
}
