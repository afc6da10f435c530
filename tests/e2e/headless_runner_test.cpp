// The headless binary: state lines per tick, the virtual frame clock, and
// the exit code for bad arguments and malformed input files.
#include "support/mini_json.h"
#include "support/read_file.h"
#include "support/run_command.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace run_command_support;

namespace {

// Runs the binary in a temporary folder and judges it by exit code, printed lines and the files it
// leaves. Tests that need more first add input files, level data or the source tree's pictures. A
// run of N ticks gives N + 1 states, numbered 0 to N, and the expected line counts rest on that.
// Exit code 0 covers runs that reported errors in the game's files, 2 is for bad arguments or
// input, and 1 for no display.
class HeadlessRun : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so no test sees another's files.
    const test_files::TempFolder folder_;
};

} // namespace

TEST_F(HeadlessRun, PrintsOneValidStateLinePerTickFromZero) {
    // An empty folder and no other to find the files in: the search says so,
    // the first picture is missing, which is reported, and start-up goes on.
    const RunResult r =
        run_game("--headless --ticks 20 --dump-state - --frames-per-tick 3", folder_.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    std::vector<std::string> json;
    // State lines and messages share one output, so each line is sorted by its start: a brace is a
    // state, and anything else must be the search line or an error.
    for (const std::string& l : text_lines(r.out)) {
        if (!l.empty() && l[0] == '{') {
            json.push_back(l);
        } else if (l.rfind("towngame: no folder holds both pics/ and data/", 0) != 0) {
            EXPECT_EQ(l.rfind("error: ", 0), 0u) << l;
        }
    }
    ASSERT_EQ(json.size(), 21u);
    for (std::size_t t = 0; t < json.size(); ++t) {
        const mini_json::Value v = mini_json::parse(json[t]);
        EXPECT_EQ(v.at("tick").number, static_cast<double>(t));
    }
}

TEST_F(HeadlessRun, InputEventsArriveAfterTheirTick) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game starts.
    std::ofstream(folder_.path() / "keys.txt") << "0 down 88\n2 down 89\n2 up 89\n";
    const RunResult r =
        run_game("--headless --ticks 3 --input keys.txt --dump-state state.jsonl", folder_.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const auto json = text_lines(test_files::read_file(folder_.path() / "state.jsonl"));
    ASSERT_EQ(json.size(), 4u);
    // Start-up failed at the first picture: Health starts from 0 here.
    const double expected[] = {-1, -1, -11, -11};
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(mini_json::parse(json[t]).at("Health").number, expected[t]) << t;
    }
}

TEST_F(HeadlessRun, BadArgumentsAndMalformedInputExitWithTwo) {
    std::ofstream(folder_.path() / "bad.txt") << "0 down 39\n1 sideways 39\n";
    std::ofstream(folder_.path() / "long.txt") << std::string(300'000, '1') << " down 39\n";
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--frobnicate", "unknown argument"},
        {"--headless --ticks -3", "--ticks"},
        {"--headless --ticks", "needs a value"},
        {"--headless --screenshot nothing", "--screenshot"},
        {"--ticks 5", "need --headless"},
        {"--headless --input bad.txt", "bad.txt:2:"},
        {"--headless --input missing.txt", "cannot read the input file: missing.txt: No such"},
        {"--headless --input .", "cannot read the input file: .: a folder, not a file"},
        {"--headless --input /dev/zero", "cannot read the input file: /dev/zero: larger than"},
        {"--headless --input long.txt", "long.txt:1: the line is longer than 4096 bytes"},
    };
    for (const Case& c : cases) {
        const RunResult r = run_game(c.args, folder_.path());
        EXPECT_EQ(r.exit_code, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}

TEST_F(HeadlessRun, AnErrorOfEveryFrameIsPrintedOnceWithItsCount) {
    std::filesystem::copy(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "pics",
                          folder_.path() / "pics", std::filesystem::copy_options::recursive);
    // A stone type without a picture: every frame fails.
    folder_.write("data\\test.ini", "[Stone]\nX1=5\nY1=4\nT1=99\n");
    folder_.write("data\\npc.txt", "Hallo");
    const RunResult r = run_game("--headless --ticks 10", folder_.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const std::vector<std::string> lines = text_lines(r.out);
    // The error comes eleven times, once for each state from 0 to 10: one line prints it and one
    // counts the 10 repeats. Any other message would add a line, hence the pictures and the
    // dialogue text above.
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0].rfind("error: ", 0), 0u) << lines[0];
    // The quote leaves out the 7 characters of the prefix with its space, and the last character:
    // an 11-character "error: abc." would be quoted as the 3 in abc.
    EXPECT_EQ(lines[1], "towngame: the error \"" + lines[0].substr(7, lines[0].size() - 8) +
                            "\" came 10 more times");
}

TEST_F(HeadlessRun, TwoErrorsTakingTurnsArePrintedOnceEachWithTheirCounts) {
    std::filesystem::copy(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "pics",
                          folder_.path() / "pics", std::filesystem::copy_options::recursive);
    // A wall picture and an enemy type past their lists: both fail in every
    // frame, one after the other.
    folder_.write("data\\test.ini", "[Wall]\nX1=5\nY1=4\nT1=5\nG1=999999\n"
                                    "[enemy]\nX1=8\nY1=4\nT1=99\n");
    folder_.write("data\\npc.txt", "Hallo");
    const RunResult r = run_game("--headless --ticks 10", folder_.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const std::vector<std::string> lines = text_lines(r.out);
    // Both errors come first, then both counts, in the order of first appearance: the wall before
    // the enemy.
    ASSERT_EQ(lines.size(), 4u) << r.out;
    const std::string wall = lines[0].substr(7, lines[0].size() - 8);
    const std::string enemy = lines[1].substr(7, lines[1].size() - 8);
    EXPECT_NE(wall.find("wald"), std::string::npos) << lines[0];
    EXPECT_NE(enemy.find("Enemy"), std::string::npos) << lines[1];
    // The counts quote each message (cut at 80 bytes) and come at the end.
    EXPECT_TRUE(lines[2].starts_with("towngame: the error \"" + wall.substr(0, 40))) << lines[2];
    EXPECT_TRUE(lines[2].ends_with("\" came 10 more times")) << lines[2];
    EXPECT_TRUE(lines[3].starts_with("towngame: the error \"" + enemy.substr(0, 40))) << lines[3];
    EXPECT_TRUE(lines[3].ends_with("\" came 9 more times")) << lines[3];
}

TEST_F(HeadlessRun, TheWindowWithoutADisplayRefusesToRunInvisibly) {
    // env -u takes the variables from the game alone. SDL_VIDEODRIVER goes too, as it could choose
    // a driver that needs no display.
    const RunResult r = run_command("cd '" + folder_.path().string() +
                                    "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" +
                                    TOWNGAME_BINARY + "' --record r.txt");
    EXPECT_EQ(r.exit_code, 1);
    // SDL may say first what it tried.
    EXPECT_NE(r.out.find("towngame: no display found (set DISPLAY, or use --headless)\n"),
              std::string::npos)
        << r.out;
    // The folder is empty, so start-up would report a file it cannot read; the absence of such a
    // line shows that the game stopped before it.
    EXPECT_EQ(r.out.find("error: Datei"), std::string::npos) << "start-up ran: " << r.out;
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "r.txt"));
}
