// The level file: which key of which section lands in which table slot,
// slots 1 to 60 only, and a missing file as an empty level.
#include "content/level_file.h"
#include "support/small_level.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test_files::CurrentDirectory;
using test_files::TempFolder;

// The pointer to member lets one loop address any table of any GameState, as s.*columns[c].table.
struct Column {
    const char* section;
    const char* letter;
    IntTable GameState::*table;
};

// The position in this list feeds value_of, so writing and checking must both use the same index.
const std::vector<Column> columns = {
    {"Stone", "X", &GameState::StoneX}, {"Stone", "Y", &GameState::StoneY},
    {"Stone", "T", &GameState::StoneT}, {"Wall", "X", &GameState::WallX},
    {"Wall", "Y", &GameState::WallY},   {"Wall", "T", &GameState::WallT},
    {"Wall", "G", &GameState::WallG},   {"enemy", "X", &GameState::EnemyX},
    {"enemy", "Y", &GameState::EnemyY}, {"enemy", "T", &GameState::EnemyT},
    {"enemy", "E", &GameState::EnemyE}, {"enemy", "S", &GameState::EnemyS},
};

// A value no two (column, slot) pairs share; negative for odd columns.
std::int32_t value_of(std::size_t column, int slot) {
    // Slots stay at or below 100, so the steps of 1000 cannot run into each other: column 0 slot 1
    // gives 1001, column 1 slot 1 gives -2001.
    const auto v = static_cast<std::int32_t>((column + 1) * 1000 + static_cast<std::size_t>(slot));
    return column % 2 == 1 ? -v : v;
}

class LevelFile : public ::testing::Test {
  protected:
    void write(const std::string& text) { folder_.write("data\\test.ini", text); }
    // Starts from a default state, so a slot the file does not fill is expected to read 0.
    GameState load() {
        GameState s;
        load_level_file("data\\test.ini", s);
        return s;
    }

    TempFolder folder_;
    CurrentDirectory inside_{folder_.path()};
};

} // namespace

TEST_F(LevelFile, EveryKeyOfSlots1To60LandsInItsTableAndNothingAbove) {
    // The second value is in the $ notation for hexadecimal: C8 is 200.
    std::string text = "[Allg]\npos_x=-300\npos_y=$C8\n";
    for (const char* section : {"Stone", "Wall", "enemy"}) {
        text += std::string("[") + section + "]\n";
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (std::string(columns[c].section) != section) {
                continue;
            }
            // Keys are written up to 100 on purpose: slots 61 to 100 are present in the file and
            // must still read 0 afterwards.
            for (int n = 1; n <= 100; ++n) {
                text += columns[c].letter + std::to_string(n) + "=" +
                        std::to_string(value_of(c, n)) + "\n";
            }
        }
    }
    write(text);
    const GameState s = load();
    EXPECT_EQ(s.PlayerX, -300);
    EXPECT_EQ(s.PlayerY, 200);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const IntTable& table = s.*columns[c].table;
        for (int n = 1; n <= 100; ++n) {
            // ASSERT ends the test at the first wrong slot, as one shifted table would otherwise
            // report dozens of failures.
            ASSERT_EQ(table[n], n <= 60 ? value_of(c, n) : 0)
                << columns[c].section << " " << columns[c].letter << n;
        }
    }
}

TEST_F(LevelFile, OnlyTheExactKeyNamesAreRead) {
    // Section and key match without regard to case, but the number must be spelt plainly: X01, X 2
    // and X+3 are other keys, so X3=4 alone decides slot 3. [Stones] is not [Stone], which leaves
    // X6 unread.
    write("[stone]\n"
          "x5=7\n"
          "X01=1\n"
          "X 2=2\n"
          "X+3=3\n"
          "X3=4\n"
          "Y3=5\n"
          "T4=rock\n"
          "[ENEMY]\n"
          "s2=9\n"
          "[Stones]\n"
          "X6=6\n");
    const GameState s = load();
    EXPECT_EQ(s.StoneX[5], 7);
    EXPECT_EQ(s.StoneX[1], 0);
    EXPECT_EQ(s.StoneX[2], 0);
    EXPECT_EQ(s.StoneX[3], 4);
    EXPECT_EQ(s.StoneY[3], 5);
    EXPECT_EQ(s.StoneT[3], 0); // no T3: no stone, though placed
    EXPECT_EQ(s.StoneT[4], 0); // letters store 0
    EXPECT_EQ(s.StoneX[6], 0);
    EXPECT_EQ(s.EnemyS[2], 9);
}

TEST_F(LevelFile, TheSmallWellFormedLevel) {
    write(test_files::SmallLevel);
    EXPECT_EQ(load(), test_files::with_small_level(GameState{}));
}

TEST_F(LevelFile, MissingFileIsAnEmptyLevelAndTouchesNothingElse) {
    // The state is filled beforehand to tell what a load resets from what it leaves. The player
    // position and slot 7 go back to their defaults, while health, facing and slot 61, which lies
    // above the range, keep their values.
    GameState s;
    s.Health = 150;
    s.Facing = 2;
    s.PlayerX = 99;
    s.StoneT[7] = 3;
    s.StoneT[61] = 4;
    load_level_file("data\\test.ini", s);
    GameState expected;
    expected.Health = 150;
    expected.Facing = 2;
    expected.StoneT[61] = 4;
    EXPECT_EQ(s, expected);
}
