// Outside text in the game's messages, one row each, against the game
// binary: a file name, a settings value and a level value holding terminal
// controls, and values of a megabyte. Each row gives the escaped text the
// message must hold; no control byte and no huge line may reach the
// terminal.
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
    // for the bytes of a terminal's title change.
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
    std::string args = c.args;
    for (std::size_t at = args.find("ESC"); at != std::string::npos; at = args.find("ESC", at)) {
        args.replace(at, 3, "'\\033]0;PWNED\\007'");
    }
    const run_command_support::RunResult r =
        run_command_support::run_game(args + " 2>&1", game.path());
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out.substr(0, 2000);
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
