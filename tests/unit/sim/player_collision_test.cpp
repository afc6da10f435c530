// The player against stones and walls over whole ticks: steps taken back,
// low stones crossed after a jump or beside a broken stone, the caption of
// touched walls, and the standing-on-stone record.
#include "sim/obstacles.h"
#include "sim/player_collision.h"
#include "state/game_codes.h"
#include "support/sim_world.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sim_world;

namespace {

// A player at (100, 0) walking right at 5 per tick touches a stone in
// column 4, row 1 (corner 156, 39) once x reaches 121, after 5 ticks.
World walker_towards_stone(std::int32_t type) {
    World w;
    w.s.PlayerX = 100;
    w.s.PlayerY = 0;
    w.stone(1, 4, 1, type);
    w.down(VkRight);
    return w;
}

} // namespace

TEST(PlayerStoneBlocking, WalkingIntoEachTypeFromTheGround) {
    struct Case {
        std::int32_t type;
        bool blocks;
    };
    const Case cases[] = {{1, true},  {2, true},  {3, true},   {4, true}, {5, true},
                          {6, false}, {7, false}, {-2, false}, {0, false}};
    for (const Case& c : cases) {
        World w = walker_towards_stone(c.type);
        w.ticks(4);
        ASSERT_EQ(w.s.PlayerX, 120);
        w.tick();
        EXPECT_EQ(w.s.PlayerX, c.blocks ? 120 : 125) << "type " << c.type;
        EXPECT_EQ(w.s.AnimMode, c.blocks ? AnimStand : AnimWalk) << "type " << c.type;
        EXPECT_EQ(w.s.MoveDir, c.blocks ? MoveNone : MoveRight) << "type " << c.type;
        EXPECT_EQ(w.s.OnStone, c.type != 0 && !c.blocks ? 1 : 0) << "type " << c.type;
        // Held on: blocked stays blocked, every tick.
        w.ticks(3);
        EXPECT_EQ(w.s.PlayerX, c.blocks ? 120 : 140) << "type " << c.type;
    }
}

TEST(PlayerStoneBlocking, LowStonesPassAJumpingPlayerOnly) {
    struct Case {
        std::int32_t type;
        bool blocks_jumper;
    };
    const Case cases[] = {{1, true}, {2, false}, {3, true}, {4, true}, {5, false}};
    for (const Case& c : cases) {
        World w = walker_towards_stone(c.type);
        w.ticks(4);
        w.s.Jumping = true;
        w.s.ActionFrame = 3;
        w.tick();
        EXPECT_EQ(w.s.PlayerX, c.blocks_jumper ? 120 : 125) << "type " << c.type;
        // Taken back during a jump, the sprite stays the jump's.
        EXPECT_EQ(w.s.AnimMode, AnimJump) << "type " << c.type;
    }
}

TEST(PlayerCollision, StepIntoAStoneAndAWallAtOnceIsTakenBackOnce) {
    // From x 125 the step to 130 enters the stone (x 121 to 191) and the wall
    // (corner 117, 39: x 87 to 147); after the stone takes it back the wall
    // still touches and blocks, yet the player moves back only once.
    World w;
    w.s.PlayerX = 125;
    w.s.PlayerY = 0;
    w.stone(1, 4, 1, 1);
    w.wall(1, 3, 1, 5);
    w.down(VkRight);
    w.tick();
    EXPECT_EQ(w.s.PlayerX, 125);
    EXPECT_EQ(w.s.MoveDir, MoveNone);
    EXPECT_EQ(w.Caption, "5");
}

TEST(PlayerCollision, JumpOntoARowOfLowStonesThenWalkAcrossUntilClear) {
    World w;
    w.s.PlayerX = 40;
    w.s.PlayerY = 0;
    for (int col = 3; col <= 6; ++col) {
        w.stone(col, col, 1, col % 2 == 0 ? 2 : 5); // corners 117 to 234
    }
    w.stone(10, 10, 1, 2); // a lone low stone further on, at 390
    w.down(VkRight);
    w.down(VkA);
    w.tick();
    w.up(VkA);
    std::int32_t highest_slot = 0;
    for (int t = 2; t <= 40; ++t) {
        w.tick();
        if (w.s.OnStone == 1) {
            highest_slot = std::max(highest_slot, w.s.OnStoneIndex);
        }
    }
    EXPECT_EQ(highest_slot, 6);
    // Clear of the row, the lone stone blocks the walker again, at the
    // last x before its box (355).
    EXPECT_EQ(w.s.PlayerX, 345);
    EXPECT_EQ(w.s.OnStone, 0);
    EXPECT_EQ(w.s.OnStoneIndex, 6);
}

TEST(PlayerCollision, WithoutTheJumpTheLowRowBlocks) {
    World w;
    w.s.PlayerX = 40;
    w.s.PlayerY = 0;
    w.stone(3, 3, 1, 2);
    w.down(VkRight);
    w.ticks(20);
    EXPECT_EQ(w.s.PlayerX, 80);
    EXPECT_EQ(w.s.OnStone, 0);
}

TEST(PlayerCollision, BrokenStoneLetsThePlayerPassLowStonesBesideIt) {
    for (const bool broken_stone : {false, true}) {
        World w;
        w.s.PlayerX = 80;
        w.s.PlayerY = 0;
        if (broken_stone) {
            w.stone(1, 2, 1, 6); // corner 78: touches the player from x 43 to 113
        }
        w.stone(2, 3, 1, 2); // corner 117: touches from x 82
        w.tick();
        EXPECT_EQ(w.s.OnStone, broken_stone ? 1 : 0);
        w.down(VkRight);
        w.ticks(3);
        EXPECT_EQ(w.s.PlayerX, broken_stone ? 95 : 80) << "broken stone " << broken_stone;
    }
}

TEST(PlayerWallBlocking, CaptionShowsEveryTouchedWallBlockingOrNot) {
    struct Case {
        const char* name;
        std::int32_t code;
        std::int32_t y; // player y below a wall at corner 390, 390
        bool blocks;
        const char* caption;
    };
    const Case cases[] = {
        {"code 8, player in the top band", 8, 335, true, "8"},
        {"code 8, player below the top band", 8, 356, false, "8"},
        {"code 2, player in the bottom band", 2, 356, true, "2"},
        {"code 12", 12, 340, false, "12"},
        {"negative code", -4, 340, false, "-4"},
        {"code 0 is no wall", 0, 340, false, "dialogue"},
    };
    for (const Case& c : cases) {
        World w;
        w.s.PlayerX = 390;
        w.s.PlayerY = c.y;
        w.wall(1, 10, 10, c.code);
        w.down(VkLeft);
        w.tick();
        EXPECT_EQ(w.s.PlayerX, c.blocks ? 390 : 385) << c.name;
        EXPECT_EQ(w.Caption, c.caption) << c.name;
    }
}

TEST(PlayerWallBlocking, LastTouchedSlotNamesTheCaptionAndUntouchedTicksKeepIt) {
    World w;
    w.s.PlayerX = 390;
    w.s.PlayerY = 340;
    w.wall(1, 10, 10, 12);
    w.wall(2, 50, 50, 3); // far away
    w.wall(3, 10, 10, 8);
    w.wall(4, 10, 10, 0);
    w.tick();
    EXPECT_EQ(w.Caption, "8");
    w.s.PlayerX = 1000;
    w.tick();
    EXPECT_EQ(w.Caption, "8");
}

TEST(StandingOnStone, HighestTouchingSlotAndTheRecordAfterLeaving) {
    World w;
    w.s.PlayerX = 150;
    w.s.PlayerY = 0;
    w.stone(2, 4, 1, 1);
    w.stone(5, 4, 1, 6);
    w.stone(9, 40, 1, 1);
    standing_on_stone_detection(w.s);
    EXPECT_EQ(w.s.OnStone, 1);
    EXPECT_EQ(w.s.OnStoneIndex, 5);
    w.s.PlayerX = 500;
    standing_on_stone_detection(w.s);
    EXPECT_EQ(w.s.OnStone, 0);
    EXPECT_EQ(w.s.OnStoneIndex, 5);
}

TEST(StandingOnStone, NoSlotRecordedYetMeansNoStone) {
    // OnStoneIndex 0 names no slot of the table, so nothing can be found
    // there and the record is cleared instead of reading outside the table.
    World w;
    w.s.OnStone = 1;
    w.s.OnStoneIndex = 0;
    w.stone(1, 0, 1, 0); // a slot without a stone where the player stands
    standing_on_stone_detection(w.s);
    EXPECT_EQ(w.s.OnStone, 0);
    EXPECT_EQ(w.s.OnStoneIndex, 0);
}
