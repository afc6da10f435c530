// Punch and enemies: stones cracking, the push and damage of a punch, enemy
// blocking by stones and walls through enemy 1's take-back, contact damage
// from enemy 1 only, the chase, bad enemy types ending the tick, and
// positions at the 32-bit limits.
#include "base/platform_error.h"
#include "sim/enemies.h"
#include "sim/obstacles.h"
#include "sim/punch_hit.h"
#include "support/sim_world.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace sim_world;

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

// Taps S and runs the six ticks of one punch.
void punch_once(World& w) {
    w.down(VkS);
    w.tick();
    w.up(VkS);
    w.ticks(5);
}

// A world with the punch at its striking frame and enemy type 1 of 20 x 20.
World striking(std::int32_t facing) {
    World w;
    w.enemy_type(1, 20, 20);
    w.s.PlayerX = 1000;
    w.s.PlayerY = 1000;
    w.s.Facing = facing;
    w.s.Punching = true;
    w.s.ActionFrame = 3;
    return w;
}

} // namespace

TEST(PunchHit, BreakableStonesCrackOnePerPunchInTheFirstTenSlotsOnly) {
    // Facing right from (0, 0) the punch reaches stones with corners x 5 to
    // 75 and y 10 to 50: column 1, row 1. The player's own box does not.
    World w;
    w.enemy_type(1, 20, 20);
    for (int slot : {4, 10, 11}) {
        w.stone(slot, 1, 1, 3);
    }
    w.stone(1, 1, 1, 1);
    w.stone(2, 1, 1, 2);
    w.stone(3, 1, 1, 6);
    w.stone(5, 5, 1, 3); // out of reach
    w.enemy(2, 45, 45, 1, 3);
    std::vector<std::int32_t> slot4;
    std::vector<std::int32_t> enemy2;
    for (int punch = 1; punch <= 4; ++punch) {
        punch_once(w);
        slot4.push_back(w.s.StoneT[4]);
        enemy2.push_back(w.s.EnemyE[2]);
        EXPECT_EQ(w.s.StoneT[10], w.s.StoneT[4]);
    }
    EXPECT_EQ(slot4, (std::vector<std::int32_t>{4, 5, 6, 6}));
    EXPECT_EQ(enemy2, (std::vector<std::int32_t>{2, 1, 0, -1}));
    EXPECT_EQ(w.s.StoneT[11], 3);
    EXPECT_EQ(w.s.StoneT[1], 1);
    EXPECT_EQ(w.s.StoneT[2], 2);
    EXPECT_EQ(w.s.StoneT[3], 6);
    EXPECT_EQ(w.s.StoneT[5], 3);
    // Each punch pushed enemy 2 right by 5 (it lies right of x + 30).
    EXPECT_EQ(w.s.EnemyX[2], 65);
}

TEST(PunchHit, ReachAndPushByFacingAndPosition) {
    // The player's body runs x 1000 to 1035, y 1040 to 1068; the reach is
    // that box moved 40 towards the facing.
    struct Case {
        const char* name;
        std::int32_t facing, ex, ey;
        bool hit;
        std::int32_t dx, dy, punch_dx, punch_dy;
    };
    const Case cases[] = {
        {"right", 2, 1050, 1045, true, 5, 0, 40, 0},
        {"right, low", 2, 1050, 1064, true, 5, 5, 40, 0},
        {"right, edge shared", 2, 1075, 1045, true, 5, 0, 40, 0},
        {"right, one past the edge", 2, 1076, 1045, false, 0, 0, 40, 0},
        {"right, above the reach", 2, 1050, 1019, false, 0, 0, 40, 0},
        {"left", 4, 965, 1045, true, -5, 0, -40, 0},
        {"left, one past the edge", 4, 939, 1045, false, 0, 0, -40, 0},
        {"up", 1, 1010, 1005, true, 0, -5, 0, -40},
        {"up, right part", 1, 1031, 1005, true, 5, -5, 0, -40},
        {"down", 3, 1010, 1085, true, 0, 5, 0, 40},
        {"down, left part", 3, 980, 1085, true, -5, 5, 0, 40},
        {"no facing: reach is the body", 0, 1010, 1045, true, 0, 0, 0, 0},
        // Each push line lies 5 inside an edge of the body.
        {"on the right push line", 2, 1030, 1045, true, 5, 0, 40, 0},
        {"one left of the right push line", 2, 1029, 1045, true, 0, 0, 40, 0},
        {"right edge on the left push line", 4, 985, 1045, true, -5, 0, -40, 0},
        {"right edge one past the left push line", 4, 986, 1045, true, 0, 0, -40, 0},
        {"on the lower push line", 2, 1050, 1063, true, 5, 5, 40, 0},
        {"one above the lower push line", 2, 1050, 1062, true, 5, 0, 40, 0},
        {"bottom on the upper push line", 2, 1050, 1025, true, 5, -5, 40, 0},
        {"bottom one past the upper push line", 2, 1050, 1026, true, 5, 0, 40, 0},
    };
    for (const Case& c : cases) {
        World w = striking(c.facing);
        w.s.PunchDX = 7;
        w.s.PunchDY = 7;
        w.enemy(3, c.ex, c.ey, 1, 0);
        punch_hit(w.s, w.Enemy);
        EXPECT_EQ(w.s.PunchDX, c.punch_dx) << c.name;
        EXPECT_EQ(w.s.PunchDY, c.punch_dy) << c.name;
        EXPECT_EQ(w.s.EnemyX[3], c.ex + c.dx) << c.name;
        EXPECT_EQ(w.s.EnemyY[3], c.ey + c.dy) << c.name;
        // The hit does not look at hit points: 0 goes to -1.
        EXPECT_EQ(w.s.EnemyE[3], c.hit ? -1 : 0) << c.name;
    }
}

TEST(PunchHit, OnlyOnTheStrikingFrameAndOnlySlotsOneToTen) {
    struct Case {
        bool punching;
        std::int32_t frame;
        int slot;
        bool hit;
    };
    const Case cases[] = {{true, 3, 1, true},    {true, 3, 10, true}, {true, 3, 11, false},
                          {true, 3, 100, false}, {true, 2, 1, false}, {true, 4, 1, false},
                          {false, 3, 1, false}};
    for (const Case& c : cases) {
        World w = striking(2);
        w.s.Punching = c.punching;
        w.s.ActionFrame = c.frame;
        w.enemy(c.slot, 1050, 1045, 1, 4);
        punch_hit(w.s, w.Enemy);
        EXPECT_EQ(w.s.EnemyE[c.slot], c.hit ? 3 : 4) << "slot " << c.slot << " frame " << c.frame;
    }
}

TEST(PunchHit, EnemySizeComesFromItsTypesItem) {
    // An enemy left of the reach meets it only when it is wide enough.
    for (const auto& [type, width, hit] :
         {std::tuple{1, 20, false}, {2, 21, true}, {0, 0, false}}) {
        World w = striking(2);
        w.enemy_type(2, 21, 5);
        w.enemy(1, 1019, 1045, type, 1);
        punch_hit(w.s, w.Enemy);
        EXPECT_EQ(w.s.EnemyE[1], hit ? 0 : 1) << "width " << width;
    }
}

TEST(PunchHit, BadEnemyTypeEndsTheStepKeepingEarlierSlots) {
    // Enemy 3's type is outside the list: the stones of slots 1 to 3 have
    // cracked and enemies 1 and 2 been hit when its lookup raises, whether
    // or not enemy 3 stands in reach.
    for (const std::int32_t bad_type : {12, -1, IntMin}) {
        for (const std::int32_t bad_x : {1050, -5000, 5000}) {
            World w = striking(2);
            for (int slot = 1; slot <= 10; ++slot) {
                w.stone(slot, 27, 26, 3); // corner 1053, 1014: in reach
                w.enemy(slot, 1050, 1045, 1, 5);
            }
            w.s.EnemyT[3] = bad_type;
            w.s.EnemyX[3] = bad_x;
            EXPECT_THROW(punch_hit(w.s, w.Enemy), ListIndexError);
            for (int slot = 1; slot <= 10; ++slot) {
                SCOPED_TRACE(testing::Message() << "type " << bad_type << " slot " << slot);
                EXPECT_EQ(w.s.StoneT[slot], slot <= 3 ? 4 : 3);
                EXPECT_EQ(w.s.EnemyE[slot], slot <= 2 ? 4 : 5);
            }
        }
    }
}

TEST(LogicTick, ListIndexErrorInThePunchEndsTheTickAndTheNextTickRunsWhole) {
    World w;
    w.enemy_type(1, 20, 20);
    w.stone(1, 1, 1, 3);
    w.stone(2, 1, 1, 4);
    w.enemy(1, 300, 45, 1, 0, 5);
    w.enemy(2, 45, 45, 99, 1);
    w.down(VkS);
    w.tick();
    w.up(VkS);
    w.tick();
    const std::int32_t enemy1_x = w.s.EnemyX[1];
    EXPECT_THROW(w.tick(), ListIndexError);
    EXPECT_EQ(w.s.ActionFrame, 3);
    EXPECT_EQ(w.s.EnemyFrame, 3);
    EXPECT_EQ(w.s.StoneT[1], 4);
    EXPECT_EQ(w.s.StoneT[2], 5);
    // The chase did not run in the failed tick.
    EXPECT_EQ(w.s.EnemyX[1], enemy1_x);
    w.tick();
    EXPECT_EQ(w.s.ActionFrame, 4);
    EXPECT_EQ(w.s.EnemyFrame, 4);
    EXPECT_EQ(w.s.EnemyX[1], enemy1_x - 5);
}

TEST(LogicTick, BadTypeOfEnemyOneFailsContactAfterThePlayerMoved) {
    World w;
    w.enemy(1, 500, 500, 12, 0, 5);
    w.down(VkRight);
    EXPECT_THROW(w.tick(), ListIndexError);
    EXPECT_EQ(w.s.PlayerX, 5);
    EXPECT_EQ(w.s.EnemyX[1], 500);
    EXPECT_FALSE(w.s.EnemyWentLeft[1]);
}

TEST(ContactDamage, OnlyEnemyOneAliveCostsOnePerTick) {
    // The enemy overlaps the body (x 0 to 35, y 40 to 68) and does not move.
    struct Case {
        const char* name;
        int slot;
        std::int32_t hp;
        std::int32_t health_after_three;
    };
    const Case cases[] = {
        {"enemy 1 alive", 1, 1, 147},
        {"enemy 1 without hit points", 1, 0, 150},
        {"enemy 1 below zero", 1, -4, 150},
        {"enemy 2 alive", 2, 5, 150},
    };
    for (const Case& c : cases) {
        World w;
        w.enemy_type(4, 20, 20);
        w.enemy(c.slot, 10, 45, 4, c.hp);
        w.ticks(3);
        EXPECT_EQ(w.s.Health, c.health_after_three) << c.name;
    }
}

TEST(ContactDamage, SharedEdgesOfTheBodyCountAsContact) {
    // The body runs x 0 to 35, y 40 to 68; the enemy is 20 x 20.
    struct Case {
        std::int32_t ex, ey;
        bool hurts;
    };
    const Case cases[] = {{35, 45, true}, {36, 45, false}, {-20, 45, true}, {-21, 45, false},
                          {10, 68, true}, {10, 69, false}, {10, 20, true},  {10, 19, false}};
    for (const Case& c : cases) {
        World w;
        w.enemy_type(4, 20, 20);
        w.enemy(1, c.ex, c.ey, 4, 1);
        w.tick();
        EXPECT_EQ(w.s.Health, c.hurts ? 149 : 150) << "enemy at " << c.ex << ", " << c.ey;
    }
}

TEST(ContactDamage, EdgeContactHurtsAndTheChaseStillSteps) {
    World w;
    w.enemy_type(4, 20, 20);
    w.enemy(1, 35, 45, 4, 1, 3); // shares the body's right edge
    w.tick();
    EXPECT_EQ(w.s.Health, 149);
    EXPECT_EQ(w.s.EnemyX[1], 32);
    EXPECT_TRUE(w.s.EnemyWentLeft[1]);
}

TEST(ContactDamage, WalkerIsHeldAndAStandingPlayerPushedBackOnce) {
    World w;
    w.enemy_type(4, 20, 20);
    w.enemy(1, 60, 45, 4, 9); // meets the body once the player reaches x 25
    w.down(VkRight);
    std::vector<std::int32_t> xs;
    std::vector<std::int32_t> health;
    for (int t = 1; t <= 6; ++t) {
        w.tick();
        xs.push_back(w.s.PlayerX);
        health.push_back(w.s.Health);
    }
    EXPECT_EQ(xs, (std::vector<std::int32_t>{5, 10, 15, 20, 20, 20}));
    EXPECT_EQ(health, (std::vector<std::int32_t>{150, 150, 150, 150, 149, 148}));

    // Standing still in contact after a step right: pushed back once against
    // that step, then held where it is while the contact goes on.
    World still;
    still.enemy_type(4, 20, 20);
    still.enemy(1, 50, 45, 4, 9); // meets the body from x 15
    still.s.PlayerX = 25;
    still.s.MoveDir = 6;
    xs.clear();
    health.clear();
    for (int t = 1; t <= 3; ++t) {
        still.tick();
        xs.push_back(still.s.PlayerX);
        health.push_back(still.s.Health);
    }
    EXPECT_EQ(xs, (std::vector<std::int32_t>{20, 20, 20}));
    EXPECT_EQ(health, (std::vector<std::int32_t>{149, 148, 147}));
}

TEST(EnemyChase, StepsTowardsTheBodyOnEachAxis) {
    // The body runs x 100 to 135, y 140 to 168; the enemy is 20 x 10.
    struct Case {
        std::int32_t ex, ey;
        bool left, right, up, down;
        std::int32_t x_after, y_after;
    };
    const Case cases[] = {
        {300, 300, true, false, true, false, 296, 296},
        {0, 0, false, true, false, true, 4, 4},
        {135, 168, true, false, true, false, 131, 164},
        {134, 167, false, false, false, false, 134, 167},
        {80, 130, false, true, false, true, 84, 134},
        {81, 131, false, false, false, false, 81, 131},
        {110, 150, false, false, false, false, 110, 150},
    };
    for (const Case& c : cases) {
        World w;
        w.enemy_type(6, 20, 10);
        w.s.PlayerX = 100;
        w.s.PlayerY = 100;
        w.enemy(1, c.ex, c.ey, 6, -3, 4);
        w.s.EnemyWentLeft[1] = w.s.EnemyWentRight[1] = true;
        w.s.EnemyWentUp[1] = w.s.EnemyWentDown[1] = true;
        enemy_chase(w.s, w.Enemy);
        SCOPED_TRACE(testing::Message() << "enemy at " << c.ex << ", " << c.ey);
        EXPECT_EQ(w.s.EnemyWentLeft[1], c.left);
        EXPECT_EQ(w.s.EnemyWentRight[1], c.right);
        EXPECT_EQ(w.s.EnemyWentUp[1], c.up);
        EXPECT_EQ(w.s.EnemyWentDown[1], c.down);
        EXPECT_EQ(w.s.EnemyX[1], c.x_after);
        EXPECT_EQ(w.s.EnemyY[1], c.y_after);
    }
}

TEST(EnemyChase, ZeroStepSetsTheFlagsButNeverMoves) {
    World w;
    w.enemy(1, 300, -300, 0, 1, 0);
    w.ticks(5);
    EXPECT_EQ(w.s.EnemyX[1], 300);
    EXPECT_EQ(w.s.EnemyY[1], -300);
    EXPECT_TRUE(w.s.EnemyWentLeft[1]);
    EXPECT_TRUE(w.s.EnemyWentDown[1]);
}

TEST(RevertEnemyStep, MovesEnemyOneBackEachCallAndKeepsItsFlags) {
    GameState s;
    s.EnemyX[1] = 50;
    s.EnemyY[1] = 60;
    s.EnemyS[1] = 3;
    s.EnemyX[2] = 7;
    s.EnemyWentLeft[1] = true;
    s.EnemyWentDown[1] = true;
    RevertEnemyStep(s);
    RevertEnemyStep(s);
    EXPECT_EQ(s.EnemyX[1], 56);
    EXPECT_EQ(s.EnemyY[1], 54);
    EXPECT_TRUE(s.EnemyWentLeft[1]);
    EXPECT_TRUE(s.EnemyWentDown[1]);
    EXPECT_EQ(s.EnemyX[2], 7);
    s.EnemyWentLeft[1] = s.EnemyWentDown[1] = false;
    s.EnemyWentRight[1] = s.EnemyWentUp[1] = true;
    RevertEnemyStep(s);
    EXPECT_EQ(s.EnemyX[1], 53);
    EXPECT_EQ(s.EnemyY[1], 57);
}

TEST(EnemyBlocking, ChaserEndsEveryTickOneStepInsideAStone) {
    // A player standing at (0, 0); enemy 1 comes from the right at y 30 and
    // meets a type 1 stone at corner 156, 78, whose box it enters at x 191.
    World w;
    w.enemy_type(1, 20, 20);
    w.stone(1, 4, 2, 1);
    w.enemy(1, 300, 30, 1, 3, 5);
    std::vector<std::int32_t> xs;
    for (int t = 1; t <= 30; ++t) {
        w.tick();
        if (t >= 22) {
            xs.push_back(w.s.EnemyX[1]);
        }
    }
    EXPECT_EQ(xs, std::vector<std::int32_t>(9, 190));
    EXPECT_TRUE(touches_stone(w.s, 1, 190, 30));
    EXPECT_FALSE(touches_stone(w.s, 1, 195, 30));
    EXPECT_EQ(w.s.Health, 150);
}

TEST(EnemyBlocking, AnotherLiveEnemyInAStoneTakesEnemyOnesStepBack) {
    // Enemy 5 sits in the box of one or two type 1 stones; every touch takes
    // back enemy 1's last step, whoever touched.
    struct Case {
        const char* name;
        std::int32_t enemy5_hp;
        int stones;
        std::int32_t per_tick; // enemy 1's x change per tick from the second
    };
    const Case cases[] = {
        {"no touch", 3, 0, -5},
        {"one touch", 3, 1, 0},
        {"two touches", 3, 2, 5},
        {"dead enemy 5", 0, 2, -5},
    };
    for (const Case& c : cases) {
        World w;
        w.enemy_type(1, 20, 20);
        w.enemy(1, 2000, 30, 1, 3, 5);
        w.enemy(5, 1000, 1000, 1, c.enemy5_hp);
        for (int i = 1; i <= c.stones; ++i) {
            w.stone(10 + i, 26, 26, 1); // corner 1014, 1014
        }
        w.tick();
        EXPECT_EQ(w.s.EnemyX[1], 1995) << c.name;
        std::vector<std::int32_t> steps;
        for (int t = 2; t <= 5; ++t) {
            const std::int32_t before = w.s.EnemyX[1];
            w.tick();
            steps.push_back(w.s.EnemyX[1] - before);
        }
        EXPECT_EQ(steps, std::vector<std::int32_t>(4, c.per_tick)) << c.name;
        EXPECT_EQ(w.s.EnemyX[5], 1000) << c.name;
    }
}

TEST(EnemyBlocking, TakeBackIntoAnotherObstacleCountsOnlyWhereItIsTestedLater) {
    // Enemy 1 at x 190 touches stone A (corner 156, 78); taken back 15 to
    // x 205 it touches obstacle B (corner 234, 78), which it did not touch
    // at 190. B takes it back again only when B's test comes after A's:
    // a higher stone slot, or any wall. Another live enemy's touches come
    // after all of enemy 1's tests and are not tested again.
    struct Case {
        const char* name;
        int stone_a;
        int stone_b; // 0: B is a wall of code 5 in slot 1 instead
        std::int32_t enemy1_hp;
        bool enemy3_touches;
        std::int32_t x_after;
    };
    const Case cases[] = {
        {"B in a higher stone slot", 1, 2, 1, false, 220},
        {"B in a lower stone slot", 2, 1, 1, false, 205},
        {"B a wall, tested after every stone", 7, 0, 1, false, 220},
        {"B lower, then enemy 3's touch", 2, 1, 1, true, 220},
        {"enemy 1 not tested, enemy 3's touch", 2, 1, 0, true, 205},
    };
    for (const Case& c : cases) {
        World w;
        w.enemy(1, 190, 30, 0, c.enemy1_hp, 15);
        w.s.EnemyWentLeft[1] = true;
        w.stone(c.stone_a, 4, 2, 1);
        if (c.stone_b != 0) {
            w.stone(c.stone_b, 6, 2, 1);
        } else {
            w.wall(1, 6, 2, 5);
        }
        if (c.enemy3_touches) {
            w.enemy(3, 1000, 1000, 0, 1);
            w.stone(50, 26, 26, 1); // corner 1014, 1014
        }
        enemy_obstacle_blocking(w.s);
        EXPECT_EQ(w.s.EnemyX[1], c.x_after) << c.name;
        EXPECT_EQ(w.s.EnemyY[1], 30) << c.name;
        EXPECT_TRUE(w.s.EnemyWentLeft[1]) << c.name;
    }
}

TEST(EnemyBlocking, LowStonesStopEnemiesUnlessThePlayerJumpsOrStandsOnAStone) {
    struct Case {
        const char* name;
        std::int32_t type;
        bool jumping;
        std::int32_t on_stone;
        bool blocked;
    };
    const Case cases[] = {
        {"type 2", 2, false, 0, true},
        {"type 5", 5, false, 0, true},
        {"type 2, player jumping", 2, true, 0, false},
        {"type 5, player on a stone", 5, false, 1, false},
        {"type 1, player jumping", 1, true, 0, true},
        {"type 6", 6, false, 0, false},
    };
    for (const Case& c : cases) {
        World w;
        w.enemy(1, 190, 30, 0, 1, 5);
        w.s.EnemyWentLeft[1] = true;
        w.stone(1, 4, 2, c.type); // enemy 1 is one step inside its box
        w.s.Jumping = c.jumping;
        w.s.OnStone = c.on_stone;
        enemy_obstacle_blocking(w.s);
        EXPECT_EQ(w.s.EnemyX[1], c.blocked ? 195 : 190) << c.name;
    }
}

TEST(EnemyBlocking, LowStonesSeeThePreviousTicksStandingRecord) {
    // The player steps onto a broken stone in this tick; enemy 1, one chase
    // step inside a type 2 stone, is still stopped, since the record that
    // lets low stones pass is only written after the enemies' test.
    World w;
    w.s.PlayerX = 120;
    w.s.PlayerY = 0;
    w.stone(1, 4, 1, 6);  // corner 156, 39: touches the player from x 121
    w.stone(2, 4, 27, 2); // corner 156, 1053
    w.enemy(1, 190, 1020, 0, 1, 5);
    w.s.EnemyWentLeft[1] = true;
    w.down(VkRight);
    w.tick();
    EXPECT_EQ(w.s.OnStone, 1);
    EXPECT_EQ(w.s.EnemyX[1], 190);
    // From the next tick the record lets enemy 1 through.
    w.tick();
    EXPECT_EQ(w.s.EnemyX[1], 185);
}

TEST(EnemyBlocking, WallsStopEnemiesByTheirSideCodesWithoutTouchingTheCaption) {
    // An enemy just inside a wall at corner 390, 390, left of its left band
    // (x 420, outside x <= 400) and in its top band (y 335).
    struct Case {
        std::int32_t code;
        bool blocked;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, true}, {4, false}, {5, true},
                          {6, true},  {7, true},  {8, true}, {9, true},  {12, false}};
    for (const Case& c : cases) {
        World w;
        w.wall(37, 10, 10, c.code);
        w.enemy(1, 420, 335, 0, 1, 5);
        w.s.EnemyWentLeft[1] = true;
        enemy_obstacle_blocking(w.s);
        EXPECT_EQ(w.s.EnemyX[1], c.blocked ? 425 : 420) << "code " << c.code;
        EXPECT_EQ(w.Caption, "dialogue");
    }
}

TEST(EnemyBlocking, EnemiesWithoutHitPointsAreNotTested) {
    for (const std::int32_t hp : {0, -1, IntMin}) {
        World w;
        w.enemy(1, 190, 30, 0, hp, 5);
        w.s.EnemyWentLeft[1] = true;
        w.stone(1, 4, 2, 1);
        enemy_obstacle_blocking(w.s);
        EXPECT_EQ(w.s.EnemyX[1], 190) << hp;
    }
}

TEST(Enemies, PositionsAtThe32BitLimitsWrap) {
    World w;
    w.enemy_type(1, 20, 20);
    w.s.PlayerX = IntMax - 10;
    w.s.PlayerY = IntMin + 5;
    // The body's right edge wraps negative, so enemy 1 lies both right of it
    // (steps left) and then left of it (steps right); likewise below and
    // above, its bottom edge wrapping after the step up.
    w.enemy(1, 0, IntMax - 3, 1, 1, 7);
    w.enemy(2, IntMax, IntMax, 1, 1);
    w.stone(1, IntMax / 39 + 1, 0, 3); // corner x wraps to IntMin + 28
    w.wall(1, IntMin / 39 - 1, IntMax / 39, 5);
    w.tick();
    EXPECT_EQ(w.s.EnemyX[1], 0);
    EXPECT_EQ(w.s.EnemyY[1], IntMax - 3);
    EXPECT_TRUE(w.s.EnemyWentLeft[1] && w.s.EnemyWentRight[1]);
    EXPECT_TRUE(w.s.EnemyWentUp[1] && w.s.EnemyWentDown[1]);
    EXPECT_EQ(w.s.Health, 150);

    // Pushed right past the limit, the wrapped x lies left of the player,
    // so the second push test takes it back.
    World p = striking(2);
    p.s.PlayerX = IntMax - 75;
    p.enemy(1, IntMax - 2, 1045, 0, 1);
    punch_hit(p.s, p.Enemy);
    EXPECT_EQ(p.s.EnemyX[1], IntMax - 2);
    EXPECT_EQ(p.s.EnemyE[1], 0);
    // With the reach's right edge wrapped, nothing near the limit is hit.
    p.s.PlayerX = IntMax - 40;
    punch_hit(p.s, p.Enemy);
    EXPECT_EQ(p.s.EnemyE[1], 0);
}
