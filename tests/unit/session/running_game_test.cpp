// The running game in one window: a restart plays other content with the
// same outputs and the player's choices, a restart on content that does not
// read keeps the game that runs, and play starts content whatever it
// reports.
#include "session/running_game.h"
#include "support/catalogue_files.h"
#include "support/temp_folder.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using test_files::CurrentDirectory;
using test_files::TempFolder;

// Counts the frames presented, with and without the player's own picture
// beside the whole one.
struct CountingWindow {
    int whole = 0;
    int with_clean = 0;
    void present(const PixelBuffer& /*picture*/) { ++whole; }
    void present(const PixelBuffer& /*picture*/, const PixelBuffer& /*shown*/) { ++with_clean; }
};

std::int64_t clock_at_5ms() {
    return 5'000;
}

SessionOutputs state_and_record(std::ostream& dump, std::ostream& record) {
    SessionOutputs outputs;
    outputs.dump = &dump;
    outputs.record = &record;
    return outputs;
}

// The pictures and dialogue line, and two levels that start the player at
// x = 300 (a.ini) and x = 123 (b.ini), as the current folder.
class RunningGameTest : public ::testing::Test {
  protected:
    RunningGameTest() {
        test_files::write_catalogue_pictures(folder_);
        folder_.write("npc.txt", "Hallo\r\n");
        folder_.write("a.ini", "[Allg]\r\npos_x=300\r\npos_y=200\r\n");
        folder_.write("b.ini", "[Allg]\r\npos_x=123\r\npos_y=45\r\n");
    }

    ContentFiles files(const char* level, const char* dialogue = "npc.txt") const {
        return {GameFile::given(folder_.path() / level),
                GameFile::given(folder_.path() / dialogue)};
    }

    std::vector<std::string> state_lines() const { return text_lines(dump_.str()); }

    const TempFolder folder_;
    const CurrentDirectory inside_{folder_.path()};
    std::vector<std::string> errors_;
    std::ostringstream log_;
    RepeatedErrors repeated_{[this](const std::string& m) { errors_.push_back(m); }, log_};
    std::ostringstream dump_;
    std::ostringstream record_;
    CountingWindow window_;
    RunningGame running_{window_, repeated_, state_and_record(dump_, record_), clock_at_5ms,
                         16'667};
};

TEST_F(RunningGameTest, ARestartPlaysTheOtherContentWithTheOutputsAndChoicesOfTheLast) {
    running_.play(files("a.ini"));
    running_.session().set_pause_unfocused(true);
    running_.session().set_held(true);
    running_.form().set_debug_texts(false);
    running_.session().run_tick();
    running_.session().handle(WindowEvent{WindowEvent::Kind::KeyDown, 65});

    ASSERT_EQ(running_.restart(files("b.ini")), "");
    // The last game's final state line, then the new game's from tick 0.
    running_.session().run_tick();
    running_.session().handle(WindowEvent{WindowEvent::Kind::KeyUp, 65});
    running_.session().run_frame(clock_at_5ms());
    const std::vector<std::string> lines = state_lines();
    ASSERT_EQ(lines.size(), 3U) << dump_.str();
    EXPECT_TRUE(lines[0].starts_with(R"({"tick":0,)")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with(R"({"tick":1,)")) << lines[1];
    EXPECT_NE(lines[1].find(R"("PlayerX":300,)"), std::string::npos) << lines[1];
    EXPECT_TRUE(lines[2].starts_with(R"({"tick":0,)")) << lines[2];
    EXPECT_NE(lines[2].find(R"("PlayerX":123,"PlayerY":45)"), std::string::npos) << lines[2];
    EXPECT_EQ(record_.str(), "1 down 65\n1 up 65\n");

    EXPECT_TRUE(running_.session().pause_unfocused());
    EXPECT_TRUE(running_.session().held());
    EXPECT_FALSE(running_.form().debug_texts());
    // The new form's frames reach the window, without their debug lines.
    EXPECT_EQ(window_.whole, 0);
    EXPECT_EQ(window_.with_clean, 1);
    EXPECT_EQ(errors_, std::vector<std::string>{});
}

TEST_F(RunningGameTest, ARestartOnContentThatDoesNotReadKeepsTheGameThatRuns) {
    folder_.write("broken.tmj", R"({"type":"map","layers":[)");
    struct Case {
        ContentFiles content;
        const char* problem;
    };
    const Case cases[] = {
        {files("gone.ini"), "cannot read the level file "},
        {files("broken.tmj"), "cannot read the Tiled map"},
        {files("b.ini", "gone.txt"), "the dialogue file "},
    };
    running_.play(files("a.ini"));
    running_.session().run_tick();
    TForm1& form = running_.form();
    for (const Case& c : cases) {
        const std::string problem = running_.restart(c.content);
        EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
        EXPECT_EQ(&running_.form(), &form);
        EXPECT_EQ(running_.session().ticks(), 1);
        EXPECT_TRUE(running_.session().running());
    }
    EXPECT_EQ(state_lines().size(), 1U) << dump_.str();
    EXPECT_EQ(running_.form().state().PlayerX, 300);
}

TEST_F(RunningGameTest, PlayStartsTheContentWhateverItReportsUnderItsReplay) {
    running_.play(files("a.ini"));
    running_.session().run_tick();
    // Start-up reads the level, then fails on the dialogue file.
    running_.play(files("b.ini", "gone.txt"),
                  std::vector<InputEvent>{{0, true, 65}, {1, false, 65}});
    EXPECT_EQ(errors_.size(), 1U);
    EXPECT_EQ(running_.form().state().PlayerX, 123);
    EXPECT_TRUE(running_.session().replaying());
    running_.session().run_tick();
    EXPECT_FALSE(running_.session().replaying());
    EXPECT_EQ(record_.str(), "0 down 65\n1 up 65\n");
    const std::vector<std::string> lines = state_lines();
    ASSERT_EQ(lines.size(), 3U) << dump_.str();
    EXPECT_TRUE(lines[1].starts_with(R"({"tick":1,)")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with(R"({"tick":0,)")) << lines[2];
}

} // namespace
