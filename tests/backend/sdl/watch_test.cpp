// --watch in the real window: a saved change to the level (a Tiled map,
// saved as Tiled saves, under another name renamed over it) restarts the
// state lines from the new level; a broken save keeps the last good level
// and says why; a data folder deleted and made again is read again. Runs
// only where DISPLAY names a display.
#include "support/child_process.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The text is cut only where a number goes in: the first raw string ends after "x":, the second is
// ,"y":, and the plain string closes the object, both lists and the map. With 300 and 200 the end
// reads "x":300,"y":200}]}]}.
std::string map_starting_at(int x, int y) {
    return R"({"type":"map","layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Player","objects":[{"id":1,"x":)" +
           std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}]}]}";
}

} // namespace

// Drives a running game through its own output: each edit waits for the message that answers the
// one before, and the state file is judged after the game has ended.
TEST(WatchedLevel, ASavedChangeRestartsTheLevelAndABrokenOneKeepsIt) {
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY set to an empty string counts as unset.
    if (display == nullptr || *display == '\0') {
        GTEST_SKIP() << "no X display (DISPLAY is unset): the live-reload test needs Xvfb";
    }
    const test_files::TempFolder folder;
    folder.write("level.tmj", map_starting_at(300, 200));
    folder.write("keys.txt", "1 up 65\n");
    const child_process::Started game = child_process::start(
        {TOWNGAME_BINARY, "--data-dir", TOWNGAME_SOURCE_DIR, "--no-settings", "--watch", "--level",
         (folder.path() / "level.tmj").string(), "--input", (folder.path() / "keys.txt").string(),
         "--dump-state", (folder.path() / "state.jsonl").string()},
        folder.path(), {{"SDL_VIDEODRIVER", std::nullopt}});
    // 0 waits for the replay's end, 1 for the reload, 2 for the refusal of the broken save; 3
    // means TERM has been sent.
    int stage = 0;
    // The output handed in still holds the earlier messages, so the stage is what keeps a step
    // from running twice.
    const auto drive = [&](const std::string& output) {
        if (stage == 0 && output.find("replay finished") != std::string::npos) {
            // As Tiled saves: the whole file under another name, renamed.
            folder.write("level.tmj.new", map_starting_at(123, 45));
            // Both names lie in one folder, so the rename swaps the whole file in at once and no
            // half-written map can be read under the watched name.
            std::filesystem::rename(folder.path() / "level.tmj.new", folder.path() / "level.tmj");
            stage = 1;
        } else if (stage == 1 && output.find("reloaded level.tmj") != std::string::npos) {
            // Cut off inside the layer list, so it cannot parse as JSON.
            folder.write("level.tmj", R"({"type":"map","layers":[)");
            stage = 2;
        } else if (stage == 2 && output.find("not reloaded") != std::string::npos) {
            kill(game.pid, SIGTERM);
            stage = 3;
        }
    };
    const child_process::Finished f =
        child_process::finish(game, std::chrono::seconds(60), 0, drive);
    // Without all three steps the state lines below would prove nothing, so the test stops here.
    ASSERT_EQ(stage, 3) << f.output;
    EXPECT_TRUE(f.ended);
    EXPECT_NE(f.output.find("not reloaded: cannot read the Tiled map"), std::string::npos)
        << f.output;

    std::istringstream lines(test_files::read_file(folder.path() / "state.jsonl"));
    const std::regex tick(R"re(^\{"tick":(\d+),)re");
    const std::regex player(R"re("PlayerX":(-?\d+),"PlayerY":(-?\d+))re");
    // One entry for each run of rising tick numbers: its first tick and the player's place on that
    // line.
    std::vector<std::pair<long, std::string>> starts;
    long last = -1;
    for (std::string line; std::getline(lines, line);) {
        std::smatch t;
        std::smatch p;
        ASSERT_TRUE(std::regex_search(line, t, tick)) << line;
        ASSERT_TRUE(std::regex_search(line, p, player)) << line;
        const long n = std::stol(t[1]);
        // Ticks 0, 1, 2, 0, 1 give two entries, as the second 0 is not above the last 2. The first
        // line needs the empty check, because tick 0 is already above the initial -1.
        if (n <= last || starts.empty()) {
            starts.emplace_back(n, p[1].str() + "," + p[2].str());
        }
        last = n;
    }
    ASSERT_EQ(starts.size(), 2U) << "the broken save must not restart the level";
    EXPECT_EQ(starts[0].second, "300,200");
    EXPECT_EQ(starts[1].second, "123,45");
    EXPECT_LE(starts[1].first, 1) << "the new level's state lines start again from its first tick";
}

TEST(WatchedLevel, ADataFolderDeletedAndMadeAgainIsReadAgain) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        GTEST_SKIP() << "no X display (DISPLAY is unset): the live-reload test needs Xvfb";
    }
    const test_files::TempFolder folder;
    const std::filesystem::path game_folder = folder.path() / "game";
    std::filesystem::create_directory(game_folder);
    // The game gets its own copy, so that deleting the folder leaves the source tree alone.
    test_files::copy_game_files(game_folder);
    folder.write("keys.txt", "1 up 65\n");
    const child_process::Started game =
        child_process::start({TOWNGAME_BINARY, "--data-dir", game_folder.string(), "--no-settings",
                              "--watch", "--input", (folder.path() / "keys.txt").string()},
                             folder.path(), {{"SDL_VIDEODRIVER", std::nullopt}});
    // npos means the folder has not been replaced yet; afterwards this is where the search for the
    // reload message starts.
    std::size_t edited_at = std::string::npos;
    bool reloaded = false;
    const auto drive = [&](const std::string& output) {
        if (edited_at == std::string::npos && output.find("replay finished") != std::string::npos) {
            std::filesystem::remove_all(game_folder);
            std::filesystem::create_directory(game_folder);
            test_files::copy_game_files(game_folder);
            edited_at = output.size();
            // Written after the copy, which would otherwise put the stock files over the edit. The
            // path is relative to the temporary folder, hence the leading "game/".
            folder.write("game/data/test.ini", "[Allg]\r\npos_x=123\r\npos_y=45\r\n");
        } else if (!reloaded && edited_at != std::string::npos &&
                   output.find("reloaded test.ini", edited_at) != std::string::npos) {
            reloaded = true;
            kill(game.pid, SIGTERM);
        }
    };
    const child_process::Finished f =
        child_process::finish(game, std::chrono::seconds(60), 0, drive);
    EXPECT_TRUE(reloaded) << f.output;
    EXPECT_TRUE(f.ended);
}
