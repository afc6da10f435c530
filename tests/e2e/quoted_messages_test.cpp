// Outside text in the game's messages, one row each, against the game
// binary: a file name, a settings value and a level value holding terminal
// controls, values of a megabyte, and every option and reader given a name
// of 131,000 bytes with a line feed and a colour change in it. Each row
// gives the escaped text the message must hold; no control byte and no huge
// line may reach the terminal.
#include "session/input_script.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct MessageCase {
    const char* name;
    // Arguments of the game, in a shell run in the game folder; ESC stands
    // for the bytes of a terminal's title change, NAME for the long name.
    std::string args;
    // Text the output must hold.
    std::string says;
    // Files to make first: game path and bytes.
    std::vector<std::pair<std::string, std::string>> files = {};
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string Title = "\x1b]0;PWNED\x07";
const std::string TitleShown = "\\x1B]0;PWNED\\x07";
// A name as long as one argument may be, a line feed and a colour in it.
const std::string LongName = "\x1b[31m\nRED" + std::string(130992, 'n');
const std::string LongNameShown = "\\x1B[31m\\x0ARED";
// The same for a line of a file, a bell in place of the line feed.
const std::string LongLine = "\x1b[31m\aRED" + std::string(130992, 'n');
const std::string LongLineShown = "\\x1B[31m\\x07RED";

std::vector<MessageCase> cases() {
    return {
        {"LevelFileNameThatIsNotThere", "--headless --ticks 1 --level \"$(printf ESC)\"",
         "/" + TitleShown + " is not there"},
        {"SettingsValue",
         "--settings s.ini --list-keys",
         "bad value \"" + TitleShown + "\" for fullscreen",
         {{"s.ini", "fullscreen = " + Title + "\n"}}},
        {"MegabyteSettingsLine",
         "--settings s.ini --list-keys",
         "bad value \"" + std::string(80, 'y') + "...\" for fullscreen",
         {{"s.ini", "fullscreen = " + std::string(1000000, 'y') + "\n"}}},
        {"LevelCheckValue",
         "--check-level e.ini",
         TitleShown,
         {{"e.ini", "[Stone]\r\nX1=" + Title + "\r\nY1=1\r\nT1=1\r\n"}}},
        {"MegabyteLevelCheckValue",
         "--check-level e.ini",
         "\"X1=" + std::string(77, 'z') + "...\"",
         {{"e.ini", "[Stone]\r\nX1=" + std::string(1000000, 'z') + "\r\nY1=1\r\nT1=1\r\n"}}},
        {"LevelCheckFileName", "--check-level \"$(printf ESC)\"",
         "cannot read the level file " + TitleShown},
        {"InputOption", "--headless --ticks 1 --input NAME",
         "cannot read the input file: " + LongNameShown},
        {"RecordOption", "--record NAME", "cannot write the record file "},
        {"DumpStateOption", "--headless --ticks 1 --dump-state NAME",
         "cannot write the state file "},
        {"ScreenshotOption", "--headless --ticks 1 --screenshot 1:NAME",
         "cannot write the screenshot "},
        {"DataDirOption", "--data-dir NAME", "the data folder " + LongNameShown},
        {"LevelOption", "--headless --ticks 1 --level NAME", "the level file "},
        {"DialogueOption", "--headless --ticks 1 --dialogue NAME", "the dialogue file "},
        {"CheckLevelOption", "--check-level NAME", "cannot read the level file " + LongNameShown},
        {"MapOption", "--map NAME", "cannot write the map "},
        {"ExportTiledOption", "--export-tiled NAME", "cannot make the folder "},
        {"ImportTiledOption", "--import-tiled NAME --output o.ini", "the Tiled map file "},
        {"OutputOption",
         "--import-tiled m.tmj --output NAME",
         "cannot write the level file ",
         {{"m.tmj", R"({"type":"map","layers":[]})"}}},
        {"SettingsOption", "--settings NAME --list-keys", "cannot read the settings file "},
        {"SetValue", "--set key_jump=NAME", "not \"" + LongNameShown},
        {"SetKey", "--set NAME=1", "unknown setting \"" + LongNameShown},
        {"ReplayReader",
         "--headless --ticks 1 --input r.txt",
         "r.txt:1: the tick is not a whole number from 0 up: \"" + LongLineShown,
         {{"r.txt", LongLine.substr(0, MaxInputLineBytes)}}},
        {"SettingsReader",
         "--settings s.ini --list-keys",
         "not a setting (key = value): \"" + LongLineShown,
         {{"s.ini", LongLine}}},
        {"LevelReader",
         "--check-level e.ini",
         "\"X1=" + LongLineShown,
         {{"e.ini", "[Stone]\r\nX1=" + LongLine + "\r\nY1=1\r\nT1=1\r\n"}}},
    };
}

class QuotedMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QuotedMessage, ReachesTheTerminalEscapedAndShort) {
    const MessageCase& c = GetParam();
    const test_files::TempFolder game;
    test_files::copy_game_files(game.path());
    for (const auto& [path, bytes] : c.files) {
        game.write(path, bytes);
    }
    game.write("name.txt", LongName);
    std::string args = c.args;
    for (std::size_t at = args.find("ESC"); at != std::string::npos; at = args.find("ESC", at)) {
        args.replace(at, 3, "'\\033]0;PWNED\\007'");
    }
    for (std::size_t at = args.find("NAME"); at != std::string::npos; at = args.find("NAME", at)) {
        args.replace(at, 4, "\"$(cat name.txt)\"");
    }
    // The window of --record on SDL's dummy driver: it fails before it shows.
    const run_command_support::RunResult r = run_command_support::run_command(
        "cd '" + game.path().string() +
        "' && XDG_DATA_HOME=/nonexistent XDG_DATA_DIRS=/nonexistent SDL_VIDEODRIVER=dummy "
        "'" TOWNGAME_BINARY "' " +
        args);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out.substr(0, 2000);
    EXPECT_EQ(r.out.find("\nRED"), std::string::npos)
        << "a raw line feed: " << r.out.substr(0, 2000);
    EXPECT_EQ(std::count_if(r.out.begin(), r.out.end(),
                            [](char ch) { return ch == '\x1b' || ch == '\x07'; }),
              0)
        << r.out.substr(0, 2000);
    for (const std::string& line : text_lines(r.out)) {
        EXPECT_LT(line.size(), 2000u) << line.substr(0, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, QuotedMessage, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<MessageCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
