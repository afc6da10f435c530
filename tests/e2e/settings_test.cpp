// The settings file: every key read from the file, bad values warned about
// in one line and replaced by their defaults, the file written back changing
// only what the player changed, where the file is, and the manual's table
// of settings in step with the settings table.
#include "app/settings_file.h"
#include "platform/output_primitives.h"
#include "support/read_file.h"
#include "support/run_command.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using test_files::TempFolder;

namespace {

// The path is only a label here: no file is opened, and the text comes back in the expected
// warnings below. A call without `warnings` also asserts that the text gives none, so each test
// that uses the short form checks for silence as well as for the value.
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

// Reads a setting back through its table row, so tests compare the text the game would write and
// not the fields of Settings. An unknown key fails the test and gives an empty string. That string
// is also the real value of an action with no key, so only the EXPECT tells the two apart.
std::string formatted(const Settings& s, std::string_view key) {
    const SettingRow* row = find_setting(key);
    EXPECT_NE(row, nullptr) << key;
    return row != nullptr ? row->format(s) : std::string();
}

// Replaces the whole file. Binary mode keeps "\n" and "\r\n" as given on every system, which the
// line end tests need. The stream is a temporary, so the file is closed when the statement ends
// and the next call reads all of it. The parent folder must exist.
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
    // `stored` is the value as the game writes it back, which may differ from what was typed:
    // "off" becomes "false", "FIT" becomes "fit", "-20, 40" loses its space, "w, Up" becomes "W,
    // Up" and the space after /tmp/shots goes. An empty value is allowed for an action and means
    // nothing is bound to it.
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
        {"debug_texts = off", "debug_texts", "false"},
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
    // Gathers the keys that had a case, so that a setting added to the table without one fails the
    // loop further down.
    std::set<std::string> covered;
    for (const Case& c : cases) {
        // The line under test stands third, after a comment and a blank line, and ends in CRLF. A
        // parser that left the carriage return on the value, or stopped at the blank line, would
        // fail here.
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
    // Each text holds one bad line, and the expected string is the complete output after the
    // "towngame: " prefix. Blank lines count for the number: "\nscale = 9" is reported at :2. A
    // value of 1,048,576 letters is quoted as its first 80 followed by "...".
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
        // Outside text reaches the terminal escaped and shortened.
        {"fullscreen = \033]0;PWNED\007",
         file + ":1: bad value \"\\x1B]0;PWNED\\x07\" for fullscreen (true or false); using the "
                "default \"false\"\n"},
        {"fullscreen = " + std::string(1 << 20, 'y'),
         file + ":1: bad value \"" + std::string(80, 'y') +
             "...\" for fullscreen (true or false); using the default \"false\"\n"},
        {std::string(1 << 20, 'k') + " = 1",
         file + ":1: unknown setting \"" + std::string(80, 'k') + "...\"; ignored\n"},
        {"key_jump = Spcae",
         file + ":1: bad value \"Spcae\" for key_jump (SDL key names such as Up, A, Space, F12, "
                "Keypad 5, each after optional Ctrl+, Alt+, Shift+, separated by commas; "
                "\"Spcae\" is none, Space is near); using the default \"A\"\n"},
        // A NUL would cut the value short: the line is left out.
        {std::string("screenshot_folder = /tmp/a\0b", 28),
         file + ":1: a NUL byte in \"screenshot_folder = /tmp/a\\x00b\"; ignored\n"},
    };
    for (const Case& c : cases) {
        std::string warnings;
        const Settings s = parsed(c.text, &warnings);
        // Equality, not a search: a second warning for the same line, or a line feed let through
        // from the value, would fail.
        EXPECT_EQ(warnings, "towngame: " + c.warning) << c.text;
        // Goes over the whole table and not just the key named in the text, since a refused line
        // must not disturb any other setting either.
        for (const SettingRow& row : settings_table()) {
            EXPECT_EQ(row.format(s), default_value(row)) << c.text;
        }
    }
    // A bad key name keeps the default keys, not some of the new ones.
    std::string warnings;
    // Space alone would be a good key, but one bad name in the list refuses the whole value, so
    // jump stays at A. The pad line shows that the next line is still read after a refusal.
    const Settings s = parsed("key_jump = Space, NoSuchKey\npad_jump = z", &warnings);
    EXPECT_EQ(formatted(s, "key_jump"), "A");
    EXPECT_EQ(formatted(s, "pad_jump"), "a");
    EXPECT_NE(warnings.find(":1: bad value \"Space, NoSuchKey\" for key_jump"), std::string::npos)
        << warnings;
    EXPECT_NE(warnings.find(":2: bad value \"z\" for pad_jump"), std::string::npos) << warnings;
    // Two bad lines give two line feeds, so each one is reported once and on one line.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 2);
}

TEST(SettingsFile, KeptSettingsAreNamedByTheirKeyNotALine) {
    const std::string text = "colour = red\nfullscreen = maybe\nkey_jump = Space\njust words";
    std::ostringstream warnings;
    // The second argument goes before the key in the message and the third says where the setting
    // is kept: "colour" is reported as "t.colour" in the store. The inner text still quotes the
    // bare key. A line with no "=" has no key, so the whole line takes its place.
    const Settings s = parse_kept_settings(text, "t.", "in the store", warnings);
    EXPECT_EQ(formatted(s, "key_jump"), "Space");
    EXPECT_EQ(warnings.str(),
              "towngame: the setting \"t.colour\" in the store: unknown setting \"colour\"; "
              "ignored\n"
              "towngame: the setting \"t.fullscreen\" in the store: bad value \"maybe\" for "
              "fullscreen (true or false); using the default \"false\"\n"
              "towngame: the setting \"t.just words\" in the store: not a setting (key = "
              "value): \"just words\"; ignored\n");
}

TEST(SettingsFile, MissingAndUnreadableFilesGiveTheDefaults) {
    const TempFolder dir;
    std::ostringstream warnings;
    // A missing file is the normal first run and gives no warning. The same stream goes on to the
    // folder case, so it must still be empty here for the full comparison there to hold.
    const Settings missing = read_settings(dir.path() / "none.ini", warnings);
    EXPECT_EQ(warnings.str(), "");
    EXPECT_EQ(formatted(missing, "window_position"), "337,121");

    std::filesystem::create_directory(dir.path() / "folder.ini");
    // A path that exists but cannot be read as a file is said, unlike a missing one. The returned
    // settings are not looked at here, only the message.
    read_settings(dir.path() / "folder.ini", warnings);
    EXPECT_EQ(warnings.str(), "towngame: cannot read the settings file " +
                                  (dir.path() / "folder.ini").string() +
                                  ": a folder, not a file; using the defaults\n");
}

TEST(SettingsFile, AByteOrderMarkAtTheStartIsNoPartOfTheFirstKey) {
    // With the mark left on, the key would be unknown, and this call of `parsed` would fail on the
    // warning too.
    EXPECT_EQ(formatted(parsed("\xEF\xBB\xBFkey_jump = Space\n"), "key_jump"), "Space");
    // Anywhere else it is outside text like any other.
    std::string warnings;
    parsed("\nkey_jump = \xEF\xBB\xBFSpace\n", &warnings);
    EXPECT_NE(warnings.find(":2: bad value \"\xEF\xBB\xBFSpace\" for key_jump"), std::string::npos)
        << warnings;
}

TEST(SettingsFile, AKeyOrButtonOfTwoActionsIsNamedWithBoth) {
    // The defaults must have no clash of their own, or every player would be warned at each start.
    EXPECT_EQ(double_binding_warnings(Bindings::defaults()), "");
    EXPECT_EQ(double_binding_warnings(
                  parsed("key_jump = Space, W\nkey_punch = space\npad_up = dpup, a\n").bindings),
              "towngame: the button a is bound to both up and jump\n"
              "towngame: the key Space is bound to both jump and punch\n");
    // The same key with other modifiers is another chord.
    EXPECT_EQ(double_binding_warnings(parsed("key_jump = Ctrl+W\nkey_punch = W\n").bindings), "");

    const TempFolder dir;
    write(dir.path() / "my.ini", "key_punch = A\n");
    // Each clash is between a default and a change: A in the file against jump's default, Up from
    // --set against up's default. Both being reported shows that the check runs on the bindings
    // after file and flags are merged. A clash is only a warning, so the exit status stays 0, and
    // it comes before the key list.
    const auto r = run_command_support::run_game(
        "--settings my.ini --set key_test_x=Up --list-keys", dir.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    EXPECT_TRUE(r.out.starts_with("towngame: the key Up is bound to both up and test_x\n"
                                  "towngame: the key A is bound to both jump and punch\n"))
        << r.out;
}

TEST(SettingsFile, TheTemplateCommentsEveryKeyAtItsDefault) {
    const std::string t = settings_template();
    for (const SettingRow& row : settings_table()) {
        const std::string d = default_value(row);
        // The line feeds at both ends make this match a whole line, with "#" as its first
        // character. A setting whose default is empty is written as "#key =" with no space after
        // the sign.
        const std::string line =
            "\n#" + std::string(row.key) + (d.empty() ? " =" : " = " + d) + "\n";
        EXPECT_NE(t.find(line), std::string::npos) << row.key;
        // Each commented line follows its own comment.
        const std::size_t at = t.find(line);
        const std::string before = t.substr(0, at);
        // Takes the start of the row's comment up to the first space at or after position 8, so a
        // comment that began "Full screen at start" would give "Full screen". With no such space
        // the whole comment is used.
        const std::string first_words = row.comment.substr(0, row.comment.find(' ', 8));
        EXPECT_NE(before.rfind(first_words), std::string::npos) << row.key;
    }
    // With every setting commented out, the template must read as an empty file: no warning, which
    // `parsed` asserts, and all defaults.
    const Settings s = parsed(t);
    for (const SettingRow& row : settings_table()) {
        EXPECT_EQ(row.format(s), default_value(row));
    }
}

TEST(SettingsFile, WritingChangesOnlyWhatThePlayerChanged) {
    const TempFolder dir;
    // Neither folder of this path exists yet, so the first save has to make both.
    const std::filesystem::path p = dir.path() / "config" / "towngame" / "towngame.ini";
    // First write: the template with the one change, in a folder made for it.
    ASSERT_EQ(save_settings(p, {{"fullscreen", "true"}}), "");
    const std::string first = test_files::read_file(p);
    // Ties the save to the text functions: a save with no file there is the same as one change
    // made to a new template, byte for byte.
    EXPECT_EQ(first, set_setting(new_settings_file(), "fullscreen", "true"));
    EXPECT_EQ(formatted(parsed(first), "fullscreen"), "true");
    EXPECT_EQ(formatted(parsed(first), "scale"), "fit");

    // The player's own file: comments, order, odd spacing and unknown lines
    // all stay; only the changed lines differ.
    const std::string mine = "; mine\nscale=2\n  key_jump =  space\n#fullscreen = false\n"
                             "window_position = 1,2\nfuture_key = 5";
    write(p, mine);
    // The commented "#fullscreen = false" is turned into the live setting where it stands instead
    // of a second line being added at the end. The changed window_position line stays in its
    // place, and the last line still has no line feed, as before.
    ASSERT_EQ(save_settings(p, {{"fullscreen", "true"}, {"window_position", "10,20"}}), "");
    EXPECT_EQ(test_files::read_file(p), "; mine\nscale=2\n  key_jump =  space\nfullscreen = true\n"
                                        "window_position = 10,20\nfuture_key = 5");
    // No line for display exists, live or commented, so one is appended. The file ended without a
    // line feed; one must go in first, or the new text would run on from "future_key = 5".
    ASSERT_EQ(save_settings(p, {{"display", "1"}}), "");
    EXPECT_EQ(test_files::read_file(p), "; mine\nscale=2\n  key_jump =  space\nfullscreen = true\n"
                                        "window_position = 10,20\nfuture_key = 5\ndisplay = 1\n");

    // Setting a value it already has changes no byte.
    const std::string now = test_files::read_file(p);
    // The second check matters for a file without a final line feed: a change that changes nothing
    // must not add one.
    EXPECT_EQ(set_setting(now, "display", "1"), now);
    EXPECT_EQ(set_setting("a = 1\nscale = 2", "scale", "2"), "a = 1\nscale = 2");
}

TEST(SettingsFile, ChangedLinesKeepTheFilesLineEnds) {
    // A replaced line keeps its own end, even in a mixed file: in the fourth row the first line
    // ends in LF and the changed one in CRLF, and both stay so. An appended line takes the end the
    // file uses, and a last line without an end, like "key_up = W", is given that same end first.
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"scale = 2\r\nfullscreen = false\r\n", "scale = 2\r\nfullscreen = true\r\n"},
        {"scale = 2\r\n", "scale = 2\r\nfullscreen = true\r\n"},
        {"scale = 2\r\n#x\r\nkey_up = W", "scale = 2\r\n#x\r\nkey_up = W\r\nfullscreen = true\r\n"},
        {"scale = 2\nfullscreen = false\r\n", "scale = 2\nfullscreen = true\r\n"},
        {"scale = 2\n", "scale = 2\nfullscreen = true\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set_setting(c.text, "fullscreen", "true"), c.written) << c.text;
    }
    // A new file gets the system's line ends: CRLF on Windows, LF elsewhere.
    const TempFolder dir;
    ASSERT_EQ(save_settings(dir.path() / "new.ini", {{"fullscreen", "true"}}), "");
    const std::string made = test_files::read_file(dir.path() / "new.ini");
#ifdef _WIN32
    // Equal counts of both characters, together with the match below, show CRLF in use for the
    // template's lines and the changed one.
    EXPECT_EQ(std::count(made.begin(), made.end(), '\n'),
              std::count(made.begin(), made.end(), '\r'));
    EXPECT_NE(made.find("\r\nfullscreen = true\r\n"), std::string::npos);
#else
    EXPECT_EQ(made.find('\r'), std::string::npos);
    EXPECT_NE(made.find("\nfullscreen = true\n"), std::string::npos);
#endif
}

TEST(SettingsFile, ALinkedFileIsWrittenWhereTheLinkPoints) {
    const TempFolder dir;
    write(dir.path() / "dotfiles.ini", "scale = 2\n");
    std::filesystem::create_symlink(dir.path() / "dotfiles.ini", dir.path() / "towngame.ini");
    ASSERT_EQ(save_settings(dir.path() / "towngame.ini", {{"fullscreen", "true"}}), "");
    // A save that renamed a new file over the link's own path would leave an ordinary file here
    // and the player's real file unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "towngame.ini"));
    EXPECT_EQ(test_files::read_file(dir.path() / "dotfiles.ini"), "scale = 2\nfullscreen = true\n");
}

TEST(SettingsFile, AnUnwritableFolderIsReportedAndTheOldFileKept) {
    const TempFolder dir;
    write(dir.path() / "blocker", "x");
    // The parent is an ordinary file, so making the folder fails for every user. Taking away
    // permissions would not stop a run as root.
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

// The save into what the settings file is, one row each: the file must end
// as the row says, and a refusal must say why.
TEST(SettingsFile, TheSaveWritesOnlyAnOrdinaryFileAndKeepsWhatItIs) {
    // One row: `make` puts something at the settings path, the save runs, and `check` looks at
    // what is there afterwards. `check` runs after a refusal as well as after a success.
    struct Case {
        const char* name;
        // Makes the settings file at `p`; false (with `skip`) when this
        // system cannot.
        std::function<bool(const std::filesystem::path& p, std::string& skip)> make;
        // Text the save's failure must hold; empty for a save that works.
        std::string failure;
        std::function<void(const std::filesystem::path& p)> check;
    };
    namespace fs = std::filesystem;
    // Parses the whole file, so besides the changed value it asserts that the saved text gives no
    // warning.
    const auto saved = [](const fs::path& p) {
        EXPECT_EQ(formatted(parsed(test_files::read_file(p)), "fullscreen"), "true") << p;
    };
    // In the FIFO row nobody has the other end open, so a plain blocking open would hang the test;
    // the save has to find out what the path is before it opens it that way.
    const std::vector<Case> cases = {
        {"a character device",
         [](const fs::path& p, std::string& skip) {
             // Making a device node needs a privilege most users lack. The row is then skipped
             // with the system's reason instead of failing.
             if (mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                 skip = std::string("cannot make a device node: ") + std::strerror(errno);
                 return false;
             }
             return true;
         },
         ": not an ordinary file; it is left as it is",
         [](const fs::path& p) {
             // symlink_status looks at the path itself and does not follow a link, so a link or a
             // file put in the device's place would be seen.
             EXPECT_TRUE(fs::is_character_file(fs::symlink_status(p))) << "replaced by a file";
         }},
        {"a FIFO", [](const fs::path& p, std::string&) { return mkfifo(p.c_str(), 0644) == 0; },
         ": not an ordinary file; it is left as it is",
         [](const fs::path& p) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(p))); }},
        {"a link to a file not there yet",
         [](const fs::path& p, std::string&) {
             // The link's target is relative and counts from the folder of the link, not from the
             // working folder. Its folder exists and only the file is missing, so the save must
             // create the target and keep the link.
             fs::create_directory(p.parent_path() / "dotfiles");
             fs::create_symlink("dotfiles/towngame.ini", p);
             return true;
         },
         "",
         [&saved](const fs::path& p) {
             EXPECT_TRUE(fs::is_symlink(p));
             saved(p.parent_path() / "dotfiles/towngame.ini");
         }},
        {"a file of mode 0640",
         [](const fs::path& p, std::string&) {
             write(p, "scale = 2\n");
             fs::permissions(p, static_cast<fs::perms>(0640));
             return true;
         },
         "",
         [&saved](const fs::path& p) {
             saved(p);
             // A file made anew gets its mode from the umask, so a save that goes through a new
             // file must carry 0640 over or the player's choice is lost.
             EXPECT_EQ(fs::status(p).permissions(), static_cast<fs::perms>(0640));
         }},
        {"a file with a second hard link",
         [](const fs::path& p, std::string&) {
             write(p, "scale = 2\n");
             fs::create_hard_link(p, p.parent_path() / "backup.ini");
             return true;
         },
         "",
         [&saved](const fs::path& p) {
             saved(p);
             // Both names must still lead to one file. Renaming a new file over `p` would give `p`
             // a link count of 1 and leave backup.ini with the old text.
             EXPECT_TRUE(fs::equivalent(p, p.parent_path() / "backup.ini"));
             EXPECT_EQ(fs::hard_link_count(p), 2u);
         }},
        {"a read-only file",
         [](const fs::path& p, std::string&) {
             write(p, "scale = 2\n");
             // Root may write to a 0444 file all the same, so under root the refusal cannot come
             // from a failed open; the mode itself has to be looked at.
             fs::permissions(p, static_cast<fs::perms>(0444));
             return true;
         },
         ": the file is read-only; it is left as it is",
         [](const fs::path& p) { EXPECT_EQ(test_files::read_file(p), "scale = 2\n"); }},
        {"a file larger than 1 MiB",
         [](const fs::path& p, std::string&) {
             write(p, "scale = 2\n");
             // Grows the file to 2 MiB, twice the limit named in the message, and the size is
             // checked afterwards to show that nothing was cut or written.
             fs::resize_file(p, 2 << 20);
             return true;
         },
         ": larger than 1 MiB", [](const fs::path& p) { EXPECT_EQ(fs::file_size(p), 2u << 20); }},
    };
    // Each row gets a fresh folder, because the rows leave links, devices and second files behind.
    for (const Case& c : cases) {
        const TempFolder dir;
        const fs::path p = dir.path() / "towngame.ini";
        std::string skip;
        if (!c.make(p, skip)) {
            std::printf("[ skipped  ] %s: %s\n", c.name, skip.c_str());
            continue;
        }
        const std::string failure = save_settings(p, {{"fullscreen", "true"}});
        if (c.failure.empty()) {
            EXPECT_EQ(failure, "") << c.name;
        } else {
            // A failure has to hold both the reason and the path, so that the player can tell
            // which file is meant.
            EXPECT_NE(failure.find(c.failure), std::string::npos) << c.name << ": " << failure;
            EXPECT_NE(failure.find(p.string()), std::string::npos) << c.name << ": " << failure;
        }
        c.check(p);
        // Looks for ".towngame-" in every name after successes and failures alike. The settings
        // file itself, towngame.ini, does not hold that text and is not counted.
        for (const fs::directory_entry& e : fs::directory_iterator(dir.path())) {
            EXPECT_EQ(e.path().filename().string().find(".towngame-"), std::string::npos)
                << c.name << ": a temporary file is left: " << e.path();
        }
    }
}

// Runs `save` in a child process whose files may not grow past `limit`
// bytes, as on a disk with that much room; returns what it reported.
std::string in_child_with_file_limit(rlim_t limit, const std::function<std::string()>& save) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with EFBIG instead, so the save sees an ordinary error it can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        // Set only in the child, since a lowered hard limit cannot be raised again without
        // privilege and would bind every later test.
        setrlimit(RLIMIT_FSIZE, &r);
        const std::string said = save();
        (void)!::write(fds[1], said.data(), said.size());
        // Leaves without running the destructors or exit handlers copied from the parent, and
        // without going on to the other tests.
        _exit(0);
    }
    // The parent's copy of the write end must be closed, or the read loop would never see the end
    // of the data. Reading comes before waitpid so that a long answer cannot fill the pipe and
    // block a child the parent is already waiting for.
    close(fds[1]);
    std::string said;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        said.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return said;
}

TEST(SettingsFile, AFullDiskFailsTheSaveWithItsReasonAndKeepsTheOldFile) {
    const TempFolder dir;
    const std::filesystem::path p = dir.path() / "towngame.ini";
    // A new file starts from the template, which outgrows 100 bytes at once.
    const std::string failure = in_child_with_file_limit(100, [&] {
        return save_settings(p, {{"fullscreen", "true"}});
    });
    // "File too large" is the system's text for EFBIG, so this shows that the true cause is passed
    // on. No part-written file may remain after it.
    EXPECT_EQ(failure, "cannot write the settings file " + p.string() + ": File too large");
    EXPECT_FALSE(std::filesystem::exists(p));
    write(p, "scale = 2\n" + std::string(200, '#') + "\n");
    const std::string kept = test_files::read_file(p);
    // The old file has 10 + 200 + 1 = 211 bytes, so writing it out again with a change passes the
    // limit of 100 too. This time there is something to lose: the old bytes must all be there.
    EXPECT_NE(in_child_with_file_limit(100,
                                       [&] {
                                           return save_settings(p, {{"fullscreen", "true"}});
                                       }),
              "");
    EXPECT_EQ(test_files::read_file(p), kept);
    // Exactly one entry means that neither a temporary file nor a lock file stays in the player's
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SettingsFile, SaversAtOnceLoseNoSave) {
    const TempFolder dir;
    const std::filesystem::path p = dir.path() / "towngame.ini";
    // Four processes save 100 times each to one file, each under a key of its own. If two could
    // read the same text and then both write, the later would wipe out the other's change, so the
    // lock has to cover the reading as well as the writing.
    constexpr int Savers = 4;
    constexpr int Saves = 100;
    std::vector<pid_t> savers;
    for (int i = 0; i < Savers; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            int failed = 0;
            for (int n = 1; n <= Saves; ++n) {
                failed +=
                    save_settings(p, {{"saver" + std::to_string(i), std::to_string(n)}}).empty()
                        ? 0
                        : 1;
            }
            // The child passes its result on by exit status alone, since an EXPECT failing in it
            // would not reach the parent's test run.
            _exit(failed == 0 ? 0 : 1);
        }
        savers.push_back(pid);
    }
    for (const pid_t pid : savers) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    const std::string text = test_files::read_file(p);
    for (int i = 0; i < Savers; ++i) {
        // Each saver counts up to 100, so its last value must be the one in the file. An older
        // number or a missing line would mean a lost save.
        EXPECT_NE(text.find("\nsaver" + std::to_string(i) + " = " + std::to_string(Saves) + "\n"),
                  std::string::npos)
            << text.substr(text.size() - 200);
    }
    // Only the text before the first saver line is parsed, because the saver keys are no settings
    // and would set off the warnings that `parsed` forbids.
    EXPECT_EQ(formatted(parsed(text.substr(0, text.find("\nsaver"))), "scale"), "fit");
}

TEST(SettingsFile, EachFailedSaveIsReportedOnceAndKeptForTheExitStatus) {
    const TempFolder dir;
    const std::filesystem::path p = dir.path() / "towngame.ini";
    write(p, "scale = 2\n");
    std::filesystem::permissions(p, static_cast<std::filesystem::perms>(0444));
    std::ostringstream errors;
    SettingsSaves saves(p, errors);
    // An empty list of changes is no save at all: even with a read-only file it neither fails nor
    // reports.
    saves.save({});
    EXPECT_FALSE(saves.failed());
    // The three saves alternate between true and false, and all of them fail. One line in the
    // stream at the end shows that the same failure is not repeated to the player.
    for (int i = 0; i < 3; ++i) {
        saves.save({{"fullscreen", i % 2 == 0 ? "true" : "false"}});
    }
    EXPECT_TRUE(saves.failed());
    EXPECT_EQ(errors.str(),
              "towngame: cannot write the settings file " + p.string() +
                  ": the file is read-only; it is left as it is; the game plays on\n");
    // Without a file nothing is saved and nothing fails.
    SettingsSaves none(std::nullopt, errors);
    none.save({{"fullscreen", "true"}});
    EXPECT_FALSE(none.failed());
}

// The lock of the settings file's folder, held by another holder until
// released (a thread: the lock is one the system keeps between open files,
// or a named mutex, so the game's own save waits for it as for a program).
class HeldLock {
  public:
    // The thread takes the lock and answers through `held_`, and the constructor waits for that
    // answer. Once the object exists the lock is therefore held, with no race against the test's
    // next line. The lock is a local of the thread's function, so it lasts until `release_` lets
    // that function return.
    explicit HeldLock(const std::filesystem::path& file)
        : holder_([this, file] {
              const SaveLock lock(file, std::chrono::seconds(10));
              held_.set_value(!lock.busy());
              release_.get_future().wait();
          }) {
        EXPECT_TRUE(held_.get_future().get()) << "the lock could not be had";
    }
    ~HeldLock() { release(); }
    // The thread uses `this`, so the object must stay where it was built.
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void release() {
        // Makes a second call do nothing, as when the destructor follows an explicit release;
        // setting the promise twice would throw. The join ensures that the lock is gone when this
        // returns.
        if (holder_.joinable()) {
            release_.set_value();
            holder_.join();
        }
    }

  private:
    // Both promises must be declared before the thread: members are built in this order, and the
    // thread uses them as soon as it starts.
    std::promise<bool> held_;
    std::promise<void> release_;
    std::thread holder_;
};

TEST(SettingsFile, ASaveWhoseLockIsHeldWaitsABoundedTimeThenIsGivenUpAndSaid) {
    const TempFolder dir;
    const std::filesystem::path p = dir.path() / "towngame.ini";
    write(p, "scale = 2\n");
    std::ostringstream errors;
    std::int64_t now_us = 0;
    // The clock is a variable the test moves by hand, so seconds of waiting pass at once and the
    // limits can be hit exactly.
    SettingsSaves saves(p, errors, [&now_us] { return now_us; });
    const std::string given_up = "the settings file " + p.string() +
                                 " is held by another program: the change was not written; it "
                                 "holds for this run only";
    {
        // Freed in time, the waiting change is written.
        HeldLock lock(p);
        // With the lock held, the save returns and keeps the change waiting; `retry` tries again.
        // At 2.0 s it is still waiting, and the file is untouched until the lock is released.
        saves.save({{"fullscreen", "true"}});
        now_us += 2'000'000;
        saves.retry();
        EXPECT_EQ(test_files::read_file(p), "scale = 2\n");
        lock.release();
        saves.retry();
        EXPECT_EQ(test_files::read_file(p), "scale = 2\nfullscreen = true\n");
        EXPECT_FALSE(saves.failed());
    }
    {
        // Held on, it is given up once the patience is spent, said once.
        const HeldLock lock(p);
        // The patience is counted from this save and not from the start of the clock, which
        // already stands at 2.0 s. After 2.9 s the change still waits without a word; after 3.1 s
        // it is given up, so the limit lies between the two.
        saves.save({{"scale", "3"}});
        now_us += 2'900'000;
        saves.retry();
        EXPECT_FALSE(saves.failed());
        EXPECT_EQ(saves.take_note(), "");
        now_us += 200'000;
        saves.retry();
        EXPECT_TRUE(saves.failed());
        // Taking the note also clears it, so the next call gives an empty string and the message
        // is shown once.
        EXPECT_EQ(saves.take_note(), given_up);
        EXPECT_EQ(saves.take_note(), "");
        EXPECT_EQ(errors.str(), "towngame: " + given_up + "\n");
        // The last save of the run waits only briefly, and nothing is lost
        // on the file.
        saves.finish({{"display", "1"}});
        // The lock is still held, so neither the given-up scale nor the display from `finish` is
        // in the file, and the earlier text is whole.
        EXPECT_EQ(test_files::read_file(p), "scale = 2\nfullscreen = true\n");
    }
}

TEST(SettingsFile, TheClosingPlaceIsWrittenOnlyWhereItChanged) {
    using Changes = std::vector<std::pair<std::string, std::string>>;
    const Settings opened;
    // 337,121 on display 0 are the defaults, so a window closed where it opened writes nothing. In
    // the next two cases only the part that differs is written.
    EXPECT_EQ(closing_place(opened, 337, 121, 0), Changes{});
    EXPECT_EQ(closing_place(opened, 40, 30, 0), (Changes{{"window_position", "40,30"}}));
    EXPECT_EQ(closing_place(opened, 337, 121, 1), (Changes{{"display", "1"}}));
    Settings centred = parsed("window_position = center");
    // The same numbers count as a change here, because the setting holds the word "center" and not
    // a position.
    EXPECT_EQ(closing_place(centred, 337, 121, 0), (Changes{{"window_position", "337,121"}}));
}

TEST(SettingsFile, ItsPlaceFollowsXdgConfigHome) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<std::filesystem::path> expected;
    };
    // A relative or empty XDG_CONFIG_HOME is passed over and HOME is used. With no usable value in
    // either there is no path at all, rather than one under the working folder.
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
        // Behaves like getenv: null for a variable that is not set, which is different from one
        // set to an empty string. The cases need both.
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
        // The first line that is not a table row ends the search, so later tables in the manual
        // are not taken for settings.
        if (in_table && !line.starts_with("|")) {
            break;
        }
        if (in_table && line.starts_with("| `")) {
            // Position 3 is just after "| `". In the row "| `scale` | `fit` |" the closing
            // backtick is at 8, which gives the key "scale"; the next cell starts at 12 and ends
            // before the " |" at 17, which gives "`fit`" with its backticks.
            const std::size_t key_end = line.find('`', 3);
            const std::string key = line.substr(3, key_end - 3);
            const std::size_t cell = line.find("| ", key_end) + 2;
            std::string value = line.substr(cell, line.find(" |", cell) - cell);
            // Cuts the backticks off, so "`fit`" becomes "fit". An empty default is written in the
            // manual as (empty), without backticks, and has to be handled first.
            value = value == "(empty)" ? "" : value.substr(1, value.size() - 2);
            listed[key] = value;
        }
    }
    std::map<std::string, std::string> known;
    for (const SettingRow& row : settings_table()) {
        known[std::string(row.key)] = default_value(row);
    }
    // Comparing the two maps catches a setting missing from the manual, one listed there that no
    // longer exists, and a wrong default.
    EXPECT_EQ(listed, known);
}

TEST(SettingsFile, ListKeysShowsTheFileAndTheFlagsInForce) {
    const TempFolder dir;
    write(dir.path() / "my.ini", "key_jump = Space\npad_punch = b\nscale = 99\n");
    const auto r = run_command_support::run_game(
        "--settings my.ini --set key_test_y=F5 --list-keys", dir.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const std::string file = (dir.path() / "my.ini").string();
    // The whole output is compared, so the order of the actions is fixed too. The file was given
    // as my.ini but the warning shows its full path. Actions that neither file nor flag touched
    // appear with their defaults.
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
    // --no-settings reads no file at all, not even the usual one.
    std::filesystem::create_directories(dir.path() / "towngame");
    // Puts the same file where XDG_CONFIG_HOME leads. Had the game read it, its bad scale would
    // give a "towngame:" warning and jump would be on Space, and the two checks look for just
    // that.
    std::filesystem::copy_file(dir.path() / "my.ini", dir.path() / "towngame" / "towngame.ini");
    const auto none =
        run_command_support::run_command("XDG_CONFIG_HOME='" + dir.path().string() +
                                         "' '" TOWNGAME_BINARY "' --no-settings --list-keys");
    EXPECT_EQ(none.out.find("towngame:"), std::string::npos) << none.out;
    EXPECT_NE(none.out.find("jump: keys A; buttons a\n"), std::string::npos) << none.out;
}

TEST(SettingsFile, KeysTheMenuOrAWindowCommandTakesFirstAreRefusedWithTheReason) {
    const TempFolder dir;
    // Jump and punch are given only a taken key, so their values are refused and the defaults
    // stay. The test_x line also has X, which is free, so it loses F12 alone and keeps the rest.
    write(dir.path() / "my.ini", "key_jump = Escape\nkey_punch = Ctrl+Q\nkey_test_x = F12, X\n");
    const auto file = run_command_support::run_game("--settings my.ini --list-keys", dir.path());
    EXPECT_EQ(file.exit_code, 0) << file.out;
    // The line feed at the start of the last three texts ties them to the beginning of a line in
    // the key list.
    for (const char* said :
         {"my.ini:1: bad value \"Escape\" for key_jump (keys other than Escape, which opens the "
          "options menu first); using the default \"A\"\n",
          "my.ini:2: bad value \"Ctrl+Q\" for key_punch (keys other than Ctrl+Q, which closes "
          "the game first); using the default \"S\"\n",
          "towngame: test_x is left without F12, which saves a screenshot first\n",
          "\njump: keys A; buttons a\n", "\npunch: keys S; buttons x\n",
          "\ntest_x: keys X; buttons (none)\n"}) {
        EXPECT_NE(file.out.find(said), std::string::npos) << said << "\n" << file.out;
    }
    const std::pair<std::string, std::string> flags[] = {
        {"--set key_jump=Escape",
         "--set key_jump takes keys other than Escape, which opens the options menu first, not "
         "\"Escape\""},
        {"--set key_punch=Ctrl+Q",
         "--set key_punch takes keys other than Ctrl+Q, which closes the game first, not "
         "\"Ctrl+Q\""},
        {"--set key_jump=Alt+Return",
         "--set key_jump takes keys other than Alt+Return, which toggles full screen first, not "
         "\"Alt+Return\""},
    };
    // The same mistake in a flag stops the program with status 2, whereas in the file it only
    // warns and the status stays 0.
    for (const auto& [args, said] : flags) {
        const auto r = run_command_support::run_game(args + " --list-keys", dir.path());
        EXPECT_EQ(r.exit_code, 2) << args;
        EXPECT_NE(r.out.find(said), std::string::npos) << r.out;
    }
}

TEST(SettingsFile, HelpListsTheKeysAsBoundNotTheDefaults) {
    const TempFolder dir;
    write(dir.path() / "my.ini", "key_jump = Space\npad_punch = b\n");
    struct Case {
        std::string args;
        std::vector<std::string> listed;
    };
    // --help has to read the file and the --set flags before it prints, or it would show defaults
    // here. The second case leaves the file out and must show jump on A again.
    const std::vector<Case> cases = {
        {"--settings my.ini --set key_test_y=F5 --help",
         {"\njump: keys Space; buttons a\n", "\npunch: keys S; buttons b\n",
          "\ntest_y: keys F5; buttons (none)\n"}},
        {"--no-settings --help", {"\njump: keys A; buttons a\n"}},
    };
    for (const Case& c : cases) {
        const auto r = run_command_support::run_game(c.args, dir.path());
        EXPECT_EQ(r.exit_code, 0) << r.out;
        EXPECT_NE(r.out.find("Keys as bound now"), std::string::npos) << r.out;
        for (const std::string& line : c.listed) {
            EXPECT_NE(r.out.find(line), std::string::npos) << c.args << ": " << line;
        }
        // Quit has no row in the settings table, so this line must be the same in both cases.
        EXPECT_NE(r.out.find("\nquit: keys Ctrl+Q; buttons back with start\n"), std::string::npos)
            << r.out;
    }
}
