// --data-dir: the game reads its files from the folder given, while files
// named on the command line stay where the user started it; a folder that is
// not there stops the game before anything runs or is written.
#include "support/catalogue_files.h"
#include "support/mini_json.h"
#include "support/read_file.h"
#include "support/run_command.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace test_files;
using namespace run_command_support;

// Starts the game binary in a user's folder while --data-dir names another one, and tells from
// values and leftover files which folder was used. The first test plants values in the game files
// and follows them to the last state line. The second gives two unusable folders and compares the
// exit code, the whole output and what was written.
TEST(DataDir, GameFilesComeFromTheDataFolderAndOutputsStayWhereTheUserIs) {
    const TempFolder game;
    write_catalogue_pictures(game);
    game.write("data\\npc.txt", "Willkommen in der Stadt\r\n");
    game.write("data\\test.ini", "[Allg]\r\npos_x=120\r\npos_y=80\r\n");
    const TempFolder user;
    const std::string input = (user.path() / "keys.txt").string();
    {
        // The block closes the stream, so the line is on disk before the game reads it.
        std::ofstream keys(input);
        keys << "0 down 88\n";
    }

    // The three file names are relative and resolve against the user's folder, where the game is
    // started; the data folder is given in full, in quotes for the shell.
    const RunResult r = run_game("--headless --ticks 1 --input keys.txt --dump-state state.json "
                                 "--screenshot 1:shot.png --data-dir '" +
                                     game.path().string() + "'",
                                 user.path());
    ASSERT_EQ(r.exit_code, 0) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(std::filesystem::exists(user.path() / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(game.path() / "shot.png"));
    EXPECT_FALSE(std::filesystem::exists(game.path() / "state.json"));

    const std::vector<std::string> lines = text_lines(read_file(user.path() / "state.json"));
    ASSERT_FALSE(lines.empty());
    const mini_json::Value line = mini_json::parse(lines.back());
    EXPECT_EQ(line.at("Caption").text, "Willkommen in der Stadt");
    EXPECT_EQ(line.at("PlayerX").number, 120);
    EXPECT_EQ(line.at("Health").number, 149); // the recorded X key was delivered
}

TEST(DataDir, AMissingOrWrongDataFolderStopsBeforeAnythingIsWritten) {
    const TempFolder user;
    user.write("not-a-folder", "x");
    struct Case {
        std::string folder;
        std::string message;
    };
    const Case cases[] = {
        {"no-such-folder", "towngame: the data folder no-such-folder does not exist\n"},
        {"not-a-folder", "towngame: the data folder not-a-folder is not a folder\n"},
    };
    for (const Case& c : cases) {
        const RunResult r = run_game(
            "--headless --ticks 1 --dump-state state.json --data-dir " + c.folder, user.path());
        EXPECT_EQ(r.exit_code, 2) << c.folder;
        EXPECT_EQ(r.out, c.message);
        // Both cases share this folder, so a state file left by the first would fail the second as
        // well.
        EXPECT_FALSE(std::filesystem::exists(user.path() / "state.json")) << c.folder;
    }
}
