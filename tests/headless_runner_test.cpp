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

class HeadlessRun : public ::testing::Test {
  protected:
    const content_files::TempFolder folder_;
};

} // namespace

TEST_F(HeadlessRun, PrintsOneValidStateLinePerTickFromZero) {
    // An empty folder and no other to find the files in: the search says so,
    // the first picture is missing, which is reported, and start-up goes on.
    const RunResult r =
        run_game("--headless --ticks 20 --dump-state - --frames-per-tick 3", folder_.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    std::vector<std::string> json;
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
    std::ofstream(folder_.path() / "keys.txt") << "0 down 88\n2 down 89\n2 up 89\n";
    const RunResult r =
        run_game("--headless --ticks 3 --input keys.txt --dump-state state.jsonl", folder_.path());
    EXPECT_EQ(r.exit_code, 0) << r.out;
    const auto json = text_lines(content_files::read_file(folder_.path() / "state.jsonl"));
    ASSERT_EQ(json.size(), 4u);
    // Start-up failed at the first picture: Health starts from 0 here.
    const double expected[] = {-1, -1, -11, -11};
    for (std::size_t t = 0; t < 4; ++t) {
        EXPECT_EQ(mini_json::parse(json[t]).at("Health").number, expected[t]) << t;
    }
}

TEST_F(HeadlessRun, BadArgumentsAndMalformedInputExitWithTwo) {
    std::ofstream(folder_.path() / "bad.txt") << "0 down 39\n1 sideways 39\n";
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
        {"--headless --input missing.txt", "missing.txt"},
    };
    for (const Case& c : cases) {
        const RunResult r = run_game(c.args, folder_.path());
        EXPECT_EQ(r.exit_code, 2) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
}
