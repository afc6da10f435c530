// The level makers' options from the command line: --level (or the level
// named alone) and --dialogue play a file exactly as the same file in the
// data folder; --check-level's
// output, file names and exit codes.
#include "support/catalogue_files.h"
#include "support/run_command.h"
#include "support/small_level.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace test_files;
using namespace run_command_support;

namespace {

// A level with lines the reader takes its own way.
const std::string OddLevel = std::string(SmallLevel) +
                             "[Stone]\r\nX3=9x\r\n[stone]\r\nX3=4\r\n"
                             "[Wall]\r\nX2=3 ; comment\r\nY2=2\r\nT2=8\r\nG2=2\r\nX2=7\r\n";

void write_text(const std::filesystem::path& p, const std::string& text) {
    // Binary mode writes the bytes as given, so the line ends are those of the test's text.
    std::ofstream out(p, std::ios::binary);
    out << text;
}

} // namespace

// One run with the odd level in the data folder sets the expected state dump; the runs that name
// the files on the command line must give the same output byte for byte.
TEST(LevelTools, LevelAndDialogueFilesPlayExactlyAsTheDataFolderOnes) {
    const std::string run = "--headless --ticks 40 --input keys.txt --dump-state - ";
    // The first number on a line is the tick. Keys 40 and 83 are not released, so they stay down
    // to the end of the 40 ticks.
    const std::string keys = "0 down 39\n12 down 40\n20 up 39\n25 down 83\n";
    const std::string line = "Hallo, Welt!\r\nzweite Zeile";

    const TempFolder as_data;
    write_catalogue_pictures(as_data);
    as_data.write("data\\test.ini", OddLevel);
    as_data.write("data\\npc.txt", line);
    as_data.write("keys.txt", keys);
    const RunResult expected = run_game(run, as_data.path());
    ASSERT_EQ(expected.exit_code, 0) << expected.out;

    const TempFolder game;
    write_catalogue_pictures(game);
    // This data folder holds a different level and line, so a run that ignored an option would
    // show it in the dump.
    game.write("data\\test.ini", "[Allg]\r\npos_x=5\r\n");
    game.write("data\\npc.txt", "anders");
    const TempFolder user;
    // The name is given here with byte FC and in the commands below with the UTF-8 bytes C3 BC:
    // both are the same letter and must lead to the same file.
    user.write("mein Level \xFC.ini", OddLevel);
    user.write("line.txt", line);
    user.write("keys.txt", keys);
    // Named with --level, or alone as a file manager names a file it opens.
    for (const std::string level :
         {"--level 'mein Level \xC3\xBC.ini'", "'mein Level \xC3\xBC.ini'"}) {
        const RunResult got =
            run_game(run + level + " --dialogue line.txt --data-dir '" + game.path().string() + "'",
                     user.path());
        ASSERT_EQ(got.exit_code, 0) << level << "\n" << got.out;
        EXPECT_EQ(got.out, expected.out) << level;
    }
    // Naming the level both ways is refused even when both name the same file.
    const RunResult twice = run_game("--headless line.txt --level line.txt", user.path());
    EXPECT_EQ(twice.exit_code, 2);
    EXPECT_NE(twice.out.find("the level is named twice"), std::string::npos) << twice.out;
    // Guards the comparison above: two dumps that agreed but lacked the dialogue would pass it.
    // Only the first of the two lines in the file is the caption.
    EXPECT_NE(expected.out.find("\"Caption\":\"Hallo, Welt!\""), std::string::npos);

    const RunResult missing = run_game("--headless --level nothere.ini", user.path());
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.out.find("nothere.ini is not there"), std::string::npos) << missing.out;
}

// Each row compares the whole output, so a finding too many fails as well as one missing.
TEST(LevelTools, CheckLevelPrintsFindingsAndExitsByTheWorstOfThem) {
    const TempFolder user;
    write_text(user.path() / "clean.ini", SmallLevel);
    write_text(user.path() / "warned.ini", "[Allg]\npos_x=300 ; start\n");
    write_text(user.path() / "broken.ini", "[Stone]\nX1=2\nY1=2\nT1=99\n");
    // A clean file and one with warnings both exit with 0; an error makes it 1. Type 99 asks for
    // wald picture 10 + 99 = 109.
    const struct {
        std::string args;
        int exit_code;
        std::string out;
    } cases[] = {
        {"--check-level clean.ini", 0, ""},
        {"--check-level=warned.ini", 0,
         "warned.ini:2: warning: \"pos_x=300 ; start\" reads as 0: a comment after a value is "
         "part of the value (comments take a line of their own), so \"300\" is not what is "
         "read\n"},
        {"--check-level broken.ini", 1,
         "broken.ini:4: error: stone 1: type 99 makes every frame raise from the first one on: it "
         "asks for wald picture 109, and wald has pictures 0 to 25\n"},
    };
    for (const auto& c : cases) {
        const RunResult r = run_game(c.args, user.path());
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args << "\n" << r.out;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
    // A file the reader refuses for its size reads as empty: an error.
    write_text(user.path() / "big.ini", std::string(SmallLevel) + std::string(1 << 20, ';'));
    // The file holds 1 << 20 = 1048576 filler bytes on top of SmallLevel, so it is over 1 MiB by
    // the length of SmallLevel.
    const RunResult big = run_game("--check-level big.ini", user.path());
    EXPECT_EQ(big.exit_code, 1);
    EXPECT_EQ(big.out, "big.ini: error: the game reads the level file as empty, since it is larger "
                       "than 1 MiB: the player starts at (0, 0) in an empty level\n");
    // A missing file and options that do not go together exit with 2, which keeps a wrong command
    // line apart from a level with errors, which gives 1.
    for (const char* usage : {"--check-level nothere.ini", "--check-level clean.ini --headless",
                              "--check-level --map m.png"}) {
        EXPECT_EQ(run_game(usage, user.path()).exit_code, 2) << usage;
    }
}

// Three settings: the data folder in the current folder, one named by --data-dir with the dialogue
// replaced, and none at all.
TEST(LevelTools, CheckLevelWithoutFileChecksWhatTheGameWouldRead) {
    const TempFolder game;
    write_catalogue_pictures(game);
    // Type 7 is one past the last stone type and maps to wald picture 10 + 7 = 17, which exists,
    // so the finding is about the type and not about a missing picture.
    game.write("data\\test.ini", "[Stone]\r\nX1=1\r\nY1=1\r\nT1=7\r\n");
    // Bytes FC and DF stand at columns 3 and 4 of the line. The findings print them as UTF-8 and
    // give the byte values 252 and 223.
    game.write("data\\npc.txt", "Gr\xFC\xDF Gott\r\n");
    const RunResult in_place = run_game("--check-level", game.path());
    EXPECT_EQ(in_place.exit_code, 1);
    EXPECT_EQ(in_place.out,
              "data/test.ini:4: error: stone 1: type 7 is no stone type (1 to 6): it draws wald "
              "picture 17, wall picture 1, and blocks nothing\n"
              "data/npc.txt:1: warning: \"ü\" (byte 252), first at column 3, has no glyph: it "
              "repeats the glyph before it\n"
              "data/npc.txt:1: warning: \"ß\" (byte 223), first at column 4, has no glyph: it "
              "repeats the glyph before it\n");

    const TempFolder user;
    write_text(user.path() / "line.txt", "Hallo");
    const RunResult elsewhere = run_game(
        "--check-level --dialogue line.txt --data-dir '" + game.path().string() + "'", user.path());
    EXPECT_EQ(elsewhere.exit_code, 1);
    // The level is now named by its full path, and the data folder's own dialogue findings are
    // gone because --dialogue replaced that file.
    EXPECT_EQ(elsewhere.out, (game.path() / "data/test.ini").string() +
                                 ":4: error: stone 1: type 7 is no stone type (1 to 6): it draws "
                                 "wald picture 17, wall picture 1, and blocks nothing\n");

    // With no data folder found the game reads from the current folder,
    // after a line saying so.
    const TempFolder empty;
    const RunResult nothing = run_game("--check-level", empty.path());
    EXPECT_EQ(nothing.exit_code, 1);
    // Only the end is compared, and the leading line break demands a line before it. The missing
    // level is just a note; the missing dialogue file is the error that makes the exit code 1.
    EXPECT_TRUE(nothing.out.ends_with(
        "\ndata/test.ini: note: there is no level file: the player starts at (0, 0) in an empty "
        "level\n"
        "data/npc.txt: error: there is no dialogue file: start-up reports \"Datei nicht "
        "gefunden\" and the game shows no dialogue line\n"))
        << nothing.out;
}
