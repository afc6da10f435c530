// The level checker: each kind of finding from a small level snippet, with
// its exact lines; a clean level and the shipped level giving none (or
// notes only); the dialogue line's findings; and the raises it predicts
// against what the game does with the same file.
#include "content/level_file.h"
#include "engine/text_file.h"
#include "level_tools/level_check.h"
#include "session/main_form.h"
#include "state/virtual_keys.h"
#include "support/small_level.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_files::TempFolder;

// The finding lines of `text` checked as the level file "level.ini".
std::vector<std::string> level_findings(const std::string& text) {
    // Each call has its own folder, so one snippet's file cannot reach the next.
    const TempFolder folder;
    folder.write("level.ini", text);
    std::vector<std::string> lines;
    for (const Finding& f :
         check_level(open_level_file(GameFile::given(folder.path() / "level.ini")))) {
        // The bare name is passed instead of the temporary path, which keeps the expected lines
        // the same on every run.
        lines.push_back(finding_text("level.ini", f));
    }
    return lines;
}

std::vector<std::string> dialogue_findings(const std::optional<std::string>& line) {
    const TempFolder folder;
    // No value leaves the file unwritten, while an empty string writes an empty file; the checker
    // reports the two differently.
    if (line) {
        folder.write("npc.txt", *line);
    }
    std::vector<std::string> lines;
    for (const Finding& f : check_dialogue_file(GameFile::given(folder.path() / "npc.txt"))) {
        lines.push_back(finding_text("npc.txt", f));
    }
    return lines;
}

struct Case {
    const char* name;
    const char* level;
    // Whole output lines in the order the checker gives them, so an extra, missing or reordered
    // finding fails the case as much as a changed word.
    std::vector<std::string> findings;
};

} // namespace

// The snippets are kept small, but a finding often needs company: a stone has X, Y and T so that
// only the value under test is reported. When a rule of the checker changes, expect several rows
// to change with it, since one bad value can bring two findings, such as a hexadecimal note and a
// start position off the ground.
TEST(LevelCheck, EachSnippetGivesExactlyItsFindings) {
    // The numbers in the messages can be worked out by hand. A stone of type T draws wald picture
    // T + 10, so 7 gives 17 and 99 gives 109. A wall with number G draws 16 + G, so 0 gives 16 and
    // 10 gives 26, one past the last picture, 25. An enemy of type T starts at Enemy picture 6 * T
    // and then shows the five below it: type 2 gives 12, then 11 to 7. A tile is 39 pixels, so
    // tile (22, 4) is at (858, 156), and tile 60000000 gives 2340000000, which wraps to
    // -1954967296 in 32 bits.
    const Case cases[] = {
        {"not a number",
         "[Stone]\nX1=9x\nY1=4\nT1=1\n",
         {"level.ini:2: warning: \"X1=9x\" reads as 0: it is not a number"}},
        {"trailing comment",
         "[Allg]\npos_x=300\npos_y=200 ; start\n",
         {"level.ini:3: warning: \"pos_y=200 ; start\" reads as 0: a comment after a value is "
          "part of the value (comments take a line of their own), so \"200\" is not what is "
          "read"}},
        {"sign before hex",
         "[Allg]\npos_x=-$10\npos_y=+0x10\n",
         {"level.ini:2: warning: \"pos_x=-$10\" reads as 0: a sign before hexadecimal is not read",
          "level.ini:3: warning: \"pos_y=+0x10\" reads as 0: a sign before hexadecimal is not "
          "read"}},
        {"out of range",
         "[Allg]\npos_x=2147483648\npos_y=$123456789\n",
         {"level.ini:2: warning: \"pos_x=2147483648\" reads as 0: it is outside the 32-bit range "
          "-2147483648 to 2147483647",
          "level.ini:3: warning: \"pos_y=$123456789\" reads as 0: hexadecimal takes at most eight "
          "digits"}},
        {"no value, and the stone's type",
         "[Stone]\nX1=1\nY1=1\nT1=\n",
         {"level.ini:4: warning: \"T1=\" reads as 0: it has no value: the stone is not there"}},
        {"a 32-bit pattern",
         "[Allg]\npos_x=$FFFFFFFF\npos_y=10\n",
         {"level.ini:2: note: \"pos_x=$FFFFFFFF\" reads as -1: hexadecimal is taken as a 32-bit "
          "pattern",
          "level.ini:2: note: the player's start (-1, 10) lies outside the 840x840 ground"}},
        {"unknown and repeated sections",
         "[Allg]\npos_x=1\n[Foo]\nX1=1\n[allg]\npos_x=2\n",
         {"level.ini:3: warning: unknown section [Foo]: the game reads only [Allg], [Stone], "
          "[Wall] and [enemy]",
          "level.ini:5: warning: section [allg] again: the game reads the first one only (line 1) "
          "and none of the keys under this one"}},
        {"repeated key",
         "[Allg]\npos_x=1\nPOS_X=2\n",
         {"level.ini:3: warning: \"POS_X\" again: the game uses the first one, \"pos_x=1\" on "
          "line 2"}},
        {"slots and unknown keys",
         "[Stone]\nX61=5\nX01=3\nX0=1\nZ1=4\n[Allg]\npos_z=1\n",
         {"level.ini:2: warning: key \"X61\" is never read: the game reads slots 1 to 60 only",
          "level.ini:3: warning: key \"X01\" in [Stone] is never read: slot numbers run from 1 to "
          "60, written without leading zeros, blanks or sign",
          "level.ini:4: warning: key \"X0\" in [Stone] is never read: slot numbers run from 1 to "
          "60, written without leading zeros, blanks or sign",
          "level.ini:5: warning: unknown key \"Z1\" in [Stone]: the game reads X, Y and T followed "
          "by a slot number from 1 to 60",
          "level.ini:7: warning: unknown key \"pos_z\" in [Allg]: the game reads pos_x and "
          "pos_y"}},
        {"key before any section",
         "pos_x=3\n[Allg]\npos_y=4\n",
         {"level.ini:1: warning: \"pos_x=3\" stands before any section header and is never "
          "read"}},
        {"byte-order mark",
         "\xEF\xBB\xBF[Allg]\r\npos_x=300\r\npos_y=200\r\n",
         {"level.ini:1: error: the file starts with a UTF-8 byte-order mark, which the game reads "
          "as part of line 1, so \"[Allg]\" is no section header and the keys under it are never "
          "read; save the file without it",
          "level.ini:2: warning: \"pos_x=300\" stands before any section header and is never read",
          "level.ini:3: warning: \"pos_y=200\" stands before any section header and is never "
          "read"}},
        {"lines that are nothing",
         "[Allg]\njunk\n[Allg\n",
         {"level.ini:2: warning: \"junk\" is neither a section header, a key=value line nor a "
          "comment; the game skips it",
          "level.ini:3: warning: \"[Allg\" is neither a section header, a key=value line nor a "
          "comment; the game skips it"}},
        {"stone type that draws a wall",
         "[Stone]\nX1=1\nY1=1\nT1=7\n",
         {"level.ini:4: error: stone 1: type 7 is no stone type (1 to 6): it draws wald picture "
          "17, wall picture 1, and blocks nothing"}},
        {"stone type that raises",
         "[Stone]\nX1=1\nY1=1\nT1=99\n",
         {"level.ini:4: error: stone 1: type 99 makes every frame raise from the first one on: it "
          "asks for wald picture 109, and wald has pictures 0 to 25"}},
        {"stone without type",
         "[Stone]\nX1=1\nY1=1\n",
         {"level.ini:2: note: stone 1 has no type T1: there is no stone"}},
        {"side code outside 1 to 9",
         "[Wall]\nX1=1\nY1=1\nT1=12\nG1=1\n",
         {"level.ini:4: warning: wall 1: side code 12 is none of 1 to 9: the wall never blocks, "
          "yet touching it still sets the window title"}},
        {"wall pictures",
         "[Wall]\nX1=1\nY1=1\nT1=5\nG1=0\nX2=3\nY2=1\nT2=5\nX3=5\nY3=1\nT3=5\n"
         "G3=10\nX4=7\nY4=1\nG4=2\n",
         {"level.ini:5: error: wall 1: picture number 0 is none of the wall pictures 1 to 9: it "
          "draws wald picture 16, the picture of stone type 6",
          "level.ini:8: error: wall 2: no picture number G2, so 0, is none of the wall pictures 1 "
          "to 9: it draws wald picture 16, the picture of stone type 6",
          "level.ini:12: error: wall 3: picture number 10 makes every frame raise from the first "
          "one on: it asks for wald picture 26, and wald has pictures 0 to 25",
          "level.ini:13: note: wall 4 has no side code T4: there is no wall"}},
        {"enemy type 2",
         "[enemy]\nX1=100\nY1=100\nT1=2\nE1=1\n",
         {"level.ini:4: error: enemy 1: type 2 makes the frames before the first tick raise "
          "(Enemy pictures 12 before the first tick, then 11 to 7; Enemy has pictures 0 to 11), "
          "and later shows no picture in some ticks"}},
        {"enemy type 0 with hit points",
         "[enemy]\nX1=100\nY1=100\nE1=1\n",
         {"level.ini:4: error: enemy 1: type 0 makes every frame from tick 1 on raise (Enemy "
          "pictures 0 before the first tick, then -1 to -5; Enemy has pictures 0 to 11)"}},
        {"enemy 1 of type 12",
         "[enemy]\nX1=100\nY1=100\nT1=12\nE1=1\n",
         {"level.ini:4: error: enemy 1: type 12 makes every tick raise from tick 1 on: the chase "
          "takes enemy 1's size from Enemy picture 12, and Enemy has pictures 0 to 11",
          "level.ini:4: error: enemy 1: type 12 makes every frame raise (Enemy pictures 72 before "
          "the first tick, then 71 to 67; Enemy has pictures 0 to 11)"}},
        {"enemies without hit points",
         "[enemy]\nX3=100\nY3=100\nT3=12\nE3=0\nX11=100\nT11=-1\n",
         {"level.ini:4: error: enemy 3: type 12 makes the tick of every punch's hit raise: the "
          "punch takes the size of enemies 1 to 10 from Enemy picture EnemyT, and Enemy has "
          "pictures 0 to 11",
          "level.ini:5: note: enemy 3 has 0 hit points: it is not drawn and does no damage",
          "level.ini:7: note: enemy 11 has no hit points E11: it is not drawn and does no "
          "damage"}},
        {"chase step of another enemy",
         "[enemy]\nX2=100\nY2=100\nT2=1\nE2=2\nS2=4\n",
         {"level.ini:6: note: enemy 2: S2 has no effect, only enemy 1 chases"}},
        {"obstacles sharing a tile",
         "[Stone]\nX1=4\nY1=4\nT1=1\nX2=4\nY2=4\nT2=2\n[Wall]\nX1=4\n"
         "Y1=4\nT1=5\nG1=1\n",
         {"level.ini:7: note: stone 2 shares tile (4, 4) with stone 1; both are drawn and tested",
          "level.ini:11: note: wall 1 shares tile (4, 4) with stone 1; both are drawn and "
          "tested"}},
        {"off the ground",
         "[Stone]\nX1=22\nY1=4\nT1=1\n[enemy]\nX1=-50\nY1=100\nT1=1\nE1=1\n",
         {"level.ini:4: note: stone 1 on tile (22, 4) lies outside the 840x840 ground, at pixel "
          "(858, 156)",
          "level.ini:8: note: enemy 1 at (-50, 100) lies outside the 840x840 ground"}},
        {"start off the first screen",
         "[Allg]\npos_x=5000\npos_y=-300\n",
         {"level.ini:2: note: the player's start (5000, -300) lies outside the 840x840 ground",
          "level.ini:2: note: the player starts (5000, -300) off the first screen: the camera "
          "starts at (0, 0) and follows at most 10 pixels a tick, so the player is first seen "
          "after at least 426 ticks"}},
        {"tile beyond 32 bits",
         "[Stone]\nX1=60000000\nY1=0\nT1=1\n",
         {"level.ini:4: warning: stone 1 on tile (60000000, 0): the tile's pixel position leaves "
          "the 32-bit range, so the game draws and tests it at (-1954967296, 0)"}},
        {"player inside obstacles",
         "[Allg]\npos_x=300\npos_y=200\n[Stone]\nX1=8\nY1=6\nT1=1\n"
         "X2=7\nY2=6\nT2=2\n[Wall]\nX1=8\nY1=6\nT1=5\nG1=1\n",
         {"level.ini:2: warning: the player starts (300, 200) inside stone 1 (type 1): every step "
          "that still touches it is taken back",
          "level.ini:2: warning: the player starts (300, 200) inside wall 1 (side code 5): every "
          "step that still touches it there is taken back",
          "level.ini:2: note: the player starts (300, 200) inside stone 2 (type 2): it may block "
          "the first tick's step; then the player stands on it and walks across",
          "level.ini:14: note: wall 1 shares tile (8, 6) with stone 1; both are drawn and "
          "tested"}},
    };
    for (const Case& c : cases) {
        // EXPECT lets the remaining snippets run after one fails, and the case name tells which it
        // was.
        EXPECT_EQ(level_findings(c.level), c.findings) << c.name;
    }
}

TEST(LevelCheck, ACleanLevelGivesNoFindingAndTheShippedOneOnlyNotes) {
    EXPECT_EQ(level_findings(test_files::SmallLevel), std::vector<std::string>{});
    // Section names in any case, indentation, quotes and hexadecimal are all valid input. $C8 is
    // 200, so the player starts at (300, 200), on the ground and inside no obstacle, and not even
    // a note is due.
    EXPECT_EQ(level_findings("; comments, blanks and quotes are fine\n\n[ALLG]\n  pos_x = '300'\n"
                             "pos_y=$C8\n"),
              std::vector<std::string>{});

    // The path comes from the source folder given at build time, so the test finds the shipped
    // files from any working directory.
    const std::filesystem::path data = std::filesystem::path(TOWNGAME_SOURCE_DIR) / "data";
    for (const Finding& f : check_level(open_level_file(GameFile::given(data / "test.ini")))) {
        // Notes may come and go as the level is edited; a warning or an error in the shipped file
        // fails the test and is printed in full.
        EXPECT_EQ(f.severity, Severity::note) << finding_text("data/test.ini", f);
    }
    EXPECT_EQ(check_dialogue_file(GameFile::given(data / "npc.txt")).size(), 0u);
}

TEST(LevelCheck, DialogueLineFindings) {
    // The two strings with umlauts are split before the "e" because a hexadecimal escape takes in
    // every hexadecimal digit after it: \x9F followed directly by e would be read as one number
    // too large for a char. In the UTF-8 case each of the four umlaut bytes repeats the r before
    // it, which makes "Grrrrre" with five r's. Its columns still count characters: 3 and 4, the
    // same as in the Windows-1252 case.
    const struct {
        const char* name;
        // No value stands for a missing file; an empty string is a file with nothing in it.
        std::optional<std::string> line;
        std::vector<std::string> findings;
    } cases[] = {
        {"every character has a glyph", "Willkommen in der Stadt! A: springen.\r\nmehr\r\n", {}},
        {"missing file",
         std::nullopt,
         {"npc.txt: error: there is no dialogue file: start-up reports \"Datei nicht gefunden\" "
          "and the game shows no dialogue line"}},
        {"empty",
         "",
         {"npc.txt:1: note: the dialogue line is empty: no dialogue box is drawn and the window "
          "title is empty"}},
        {"UTF-8",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         {"npc.txt:1: warning: the line is UTF-8, but the game takes every byte as one "
          "Windows-1252 character: \"Grüße\" draws as \"Grrrrre\"",
          "npc.txt:1: warning: \"ü\" (byte 252), first at column 3, has no glyph: it repeats the "
          "glyph before it",
          "npc.txt:1: warning: \"ß\" (byte 223), first at column 4, has no glyph: it repeats the "
          "glyph before it"}},
        {"Windows-1252 umlauts",
         "Gr\xFC\xDF"
         "e \xFC",
         {"npc.txt:1: warning: \"ü\" (byte 252), first at column 3, has no glyph: it repeats the "
          "glyph before it",
          "npc.txt:1: warning: \"ß\" (byte 223), first at column 4, has no glyph: it repeats the "
          "glyph before it"}},
        {"first character without glyph",
         "@home",
         {"npc.txt:1: warning: \"@\" (byte 64), first at column 1, has no glyph: it repeats the "
          "glyph before it (as the first character: the HUD's digit 0 in the first frame)"}},
        {"line feeds only",
         "one\ntwo\n",
         {"npc.txt:1: warning: the line runs on past a line feed: the game ends it only at a "
          "carriage return, so 3 lines become one, line feeds drawn as the glyph before them"}},
        {"byte-order mark",
         "\xEF\xBB\xBFHallo",
         {"npc.txt:1: warning: the line starts with a UTF-8 byte-order mark, which the game draws "
          "as three characters: save the file without it"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialogue_findings(c.line), c.findings) << c.name;
    }

    // A file that is there but cannot be read is reported with start-up's
    // own message.
    const TempFolder folder;
    // A folder named npc.txt is there but cannot be read as a file, which sets this case apart
    // from the missing file in the table.
    std::filesystem::create_directories(folder.path() / "npc.txt");
    const std::vector<Finding> unreadable =
        check_dialogue_file(GameFile::given(folder.path() / "npc.txt"));
    // The checks below read unreadable[0], so a wrong count has to end the test here.
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_EQ(unreadable[0].severity, Severity::error);
    // Compares only the opening words and leaves the rest of the message free. The missing file's
    // finding opens differently, so the two cannot be mistaken for each other.
    EXPECT_TRUE(unreadable[0].message.starts_with(
        "the dialogue file cannot be read: start-up reports \"Datei "))
        << unreadable[0].message;
}

namespace {

// What the game does with a level: which of the first frame, the first
// tick, the frame after it and the ticks of a punch raise.
struct Raises {
    // The four flags stand in the order the events are run, and the result tables fill them by
    // position, so a new or moved field means changing those rows as well.
    bool first_frame = false;
    bool first_tick = false;
    bool frame_after_tick = false;
    bool punch_tick = false;
    // Compares all four flags, which lets EXPECT_EQ take a whole outcome at once.
    bool operator==(const Raises&) const = default;
};

// Plays the level through the real form instead of asking the checker. The events run in a fixed
// order, because the enemy pictures change with the first tick: a frame before it and a frame
// after it can behave differently on the same level.
Raises game_raises(const std::string& level) {
    const TempFolder folder;
    folder.write("level.ini", level);
    folder.write("npc.txt", "Hallo");
    // The form runs from the source folder, while the level and the dialogue line are handed over
    // by their paths in the temporary one.
    test_files::CurrentDirectory here(TOWNGAME_SOURCE_DIR);
    GameState state;
    // Declared before the form, whose error callback holds a reference to it, so it outlives the
    // form.
    int errors = 0;
    TForm1 form(
        state, [&errors](const std::string&) { ++errors; },
        ContentFiles{GameFile::given(folder.path() / "level.ini"),
                     GameFile::given(folder.path() / "npc.txt")});
    form.show(0);
    // Runs one event through the form and tells whether the error count rose. Comparing with the
    // count just before keeps errors from show() or from earlier events out of the answer.
    const auto raised = [&](const std::function<void()>& event) {
        const int before = errors;
        form.dispatch(event);
        return errors > before;
    };
    Raises r;
    // Has to come before the first tick. An enemy of type 2 asks for picture 12 here and raises,
    // but is back in range at 11 in the frame after the tick.
    r.first_frame = raised([&] { form.DXTimer1Timer(0); });
    r.first_tick = raised([&] { form.Timer1Timer(); });
    // The counterpart after one tick: an enemy of type 0 drew picture 0 in the first frame and now
    // asks for -1, which raises.
    r.frame_after_tick = raised([&] { form.DXTimer1Timer(100'000); });
    // Starts the punch only now, so that the first tick above is measured without one.
    form.dispatch_key(true, VkS);
    for (int t = 0; t < 6; ++t) {
        // The hit falls in one of the punch's ticks, so one raise among the six is enough.
        // raised() must stand on the left: with the flag first, || would skip the call once the
        // flag is set, and the remaining ticks would not run.
        r.punch_tick = raised([&] { form.Timer1Timer(); }) || r.punch_tick;
    }
    return r;
}

// Which of those the checker's errors name.
Raises predicted_raises(const std::string& level) {
    // Starts with nothing raised, and each error line can only add flags. Enemy 1 of type 12 has
    // two error lines, one for the ticks and one for the frames, which together set all four.
    Raises r;
    for (const std::string& line : level_findings(level)) {
        // Warnings and notes never stand for a raise, so they are passed over. An error need not
        // be one either: stone type 7 draws the wrong picture without raising, matches none of the
        // phrases below and sets nothing.
        if (line.find(": error: ") == std::string::npos) {
            continue;
        }
        // The phrases below are parts of the checker's own messages, so rewording a message there
        // means changing it here too, or the prediction silently becomes "no raise". This one does
        // not match "every frame from tick 1 on raise", which must leave the first frame alone.
        const bool every_frame = line.find("makes every frame raise") != std::string::npos;
        r.first_frame = r.first_frame || every_frame ||
                        line.find("frames before the first tick raise") != std::string::npos;
        r.frame_after_tick = r.frame_after_tick || every_frame ||
                             line.find("every frame from tick 1 on raise") != std::string::npos;
        // Does not match "the tick of every punch's hit raise", where only the punch ticks are
        // meant.
        const bool every_tick = line.find("every tick raise") != std::string::npos;
        r.first_tick = r.first_tick || every_tick;
        // A punch tick is also an ordinary tick, so a level that raises in every tick raises here
        // as well.
        r.punch_tick =
            r.punch_tick || every_tick || line.find("every punch's hit raise") != std::string::npos;
    }
    return r;
}

} // namespace

TEST(LevelCheck, PredictedRaisesAreTheOnesTheGameRaises) {
    // The player punches facing right at (300, 200); enemies 3 and 11 stand
    // in reach. Raises: first frame, first tick, frame after it, punch ticks.
    const struct {
        const char* level;
        // Filled in field order: {true, false, true, false} raises in both frames and in no tick,
        // while {} raises nowhere.
        Raises raises;
    } cases[] = {
        {test_files::SmallLevel, {}},
        {"[Allg]\npos_x=300\npos_y=200\n[Stone]\nX1=1\nY1=1\nT1=99\n", {true, false, true, false}},
        {"[Allg]\npos_x=300\npos_y=200\n[Stone]\nX1=1\nY1=1\nT1=-11\n", {true, false, true, false}},
        {"[Allg]\npos_x=300\npos_y=200\n[Stone]\nX1=1\nY1=1\nT1=7\n", {}},
        {"[Allg]\npos_x=300\npos_y=200\n[Wall]\nX1=1\nY1=1\nT1=5\nG1=10\n",
         {true, false, true, false}},
        {"[Allg]\npos_x=300\npos_y=200\n[Wall]\nX1=1\nY1=1\nT1=5\n", {}},
        {"[Allg]\npos_x=300\npos_y=200\n[enemy]\nX1=600\nY1=100\nT1=2\nE1=1\n",
         {true, false, false, false}},
        {"[Allg]\npos_x=300\npos_y=200\n[enemy]\nX1=600\nY1=100\nE1=1\n",
         {false, false, true, false}},
        {"[Allg]\npos_x=300\npos_y=200\n[enemy]\nX1=600\nY1=100\nT1=12\nE1=1\n",
         {true, true, true, true}},
        {"[Allg]\npos_x=300\npos_y=200\n[enemy]\nX1=600\nY1=100\nT1=-1\n",
         {false, true, false, true}},
        {"[Allg]\npos_x=300\npos_y=200\n[enemy]\nX3=350\nY3=240\nT3=12\nE3=0\n",
         {false, false, false, true}},
        {"[Allg]\npos_x=300\npos_y=200\n[enemy]\nX11=350\nY11=240\nT11=12\n", {}},
    };
    for (const auto& c : cases) {
        // The game and the checker are each held to the table instead of to each other, so a
        // failure shows which of them moved. Enemy 1 of type -1 without hit points is not drawn,
        // so no frame raises, but the chase still takes its size from picture -1 in every tick.
        // Type 12 on enemy 3 raises only at the punch, which measures enemies 1 to 10, and on
        // enemy 11, beyond that range, nowhere.
        EXPECT_EQ(game_raises(c.level), c.raises) << c.level;
        EXPECT_EQ(predicted_raises(c.level), c.raises) << c.level;
    }
}
