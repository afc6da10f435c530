// The obstacle tests on their own: stone and wall box bounds, the tile
// pitch, which stone types block, and every wall side code, in wrapping
// 32-bit arithmetic.
#include "sim/obstacles.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

// A box case: the tile corner relative to a mover at (1000, 2000).
struct BoxCase {
    std::int32_t dx, dy;
    bool touches;
};

} // namespace

TEST(StoneBox, InsideOnAndOnePastEachEdge) {
    const BoxCase cases[] = {
        {0, 30, true},   {35, 30, true},  {36, 30, false}, {-35, 30, true}, {-36, 30, false},
        {0, 10, true},   {0, 9, false},   {0, 50, true},   {0, 51, false},  {35, 50, true},
        {-35, 10, true}, {36, 51, false}, {0, -30, false},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(in_stone_box({1000 + c.dx, 2000 + c.dy}, 1000, 2000), c.touches)
            << "sx - x " << c.dx << ", sy - y " << c.dy;
    }
}

TEST(WallBox, InsideOnAndOnePastEachEdge) {
    const BoxCase cases[] = {
        {0, 30, true},    {30, 30, true}, {31, 30, false}, {-30, 30, true},
        {-31, 30, false}, {0, 5, true},   {0, 4, false},   {0, 60, true},
        {0, 61, false},   {30, 60, true}, {-30, 5, true},  {31, 61, false},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(in_wall_box({1000 + c.dx, 2000 + c.dy}, 1000, 2000), c.touches)
            << "wx - x " << c.dx << ", wy - y " << c.dy;
    }
}

TEST(TileCorner, ColumnAndRowTimes39WrappingLikeThe32BitOriginal) {
    GameState s;
    s.StoneX[7] = 10;
    s.StoneY[7] = -3;
    s.WallX[100] = 60000000; // 2 340 000 000 does not fit and wraps
    s.WallY[100] = IntMin;
    const TileCorner stone = stone_corner(s, 7);
    EXPECT_EQ(stone.x, 390);
    EXPECT_EQ(stone.y, -117);
    const TileCorner wall = wall_corner(s, 100);
    EXPECT_EQ(wall.x, -1954967296);
    EXPECT_EQ(wall.y, IntMin);
    // The stone at column 10 touches a mover from x 355 to 425.
    EXPECT_TRUE(touches_stone(s, 7, 355, -167));
    EXPECT_FALSE(touches_stone(s, 7, 354, -167));
    EXPECT_TRUE(touches_stone(s, 7, 425, -127));
    EXPECT_FALSE(touches_stone(s, 7, 426, -127));
}

TEST(Boxes, OffsetsWrapBeforeTheyAreCompared) {
    // x + 35 wraps to a large negative number, so a stone just right of a
    // mover near the top of the range does not touch it.
    EXPECT_FALSE(in_stone_box({IntMax - 5, 30}, IntMax - 10, 0));
    EXPECT_TRUE(in_stone_box({IntMax - 5, 30}, IntMax - 40, 0));
    // x - 35 wraps to a large positive number near the bottom of the range.
    EXPECT_FALSE(in_stone_box({IntMin + 5, 30}, IntMin + 10, 0));
    // y + 10 and y + 50 wrap: no stone can be below a mover at the very top.
    EXPECT_FALSE(in_stone_box({0, IntMin + 20}, 0, IntMax - 20));
    EXPECT_FALSE(in_wall_box({IntMax - 5, 30}, IntMax - 10, 0));
    EXPECT_FALSE(in_wall_box({0, IntMin + 20}, 0, IntMax - 20));
    // The side bands wrap the same way: wy <= y + 40 fails once y + 40 wraps.
    EXPECT_FALSE(side_code_blocks(2, {0, IntMax - 5}, 0, IntMax - 30));
    EXPECT_TRUE(side_code_blocks(8, {0, IntMax - 5}, 0, IntMax - 30));
}

TEST(StoneType, WhichTypesBlockOnTheGroundInTheAirAndOnAStone) {
    struct Case {
        std::int32_t type;
        bool ground, jumping, on_stone;
    };
    const Case cases[] = {
        {0, false, false, false},      {1, true, true, true},         {2, true, false, false},
        {3, true, true, true},         {4, true, true, true},         {5, true, false, false},
        {6, false, false, false},      {7, false, false, false},      {-1, false, false, false},
        {IntMax, false, false, false}, {IntMin, false, false, false},
    };
    for (const Case& c : cases) {
        GameState s;
        EXPECT_EQ(stone_type_blocks(c.type, s), c.ground) << "type " << c.type;
        s.Jumping = true;
        EXPECT_EQ(stone_type_blocks(c.type, s), c.jumping) << "type " << c.type;
        s.Jumping = false;
        s.OnStone = 1;
        EXPECT_EQ(stone_type_blocks(c.type, s), c.on_stone) << "type " << c.type;
    }
}

TEST(SideCode, EveryCodeAtFivePositionsAroundTheTile) {
    // Mover positions relative to the wall corner, each inside the wall box:
    // which of the left (x <= wx + 10), right (x >= wx - 10), bottom
    // (y >= wy - 40) and top (y <= wy - 35) bands hold there.
    struct Probe {
        std::int32_t ox, oy;
    };
    const Probe right_top{20, -50};
    const Probe left_bottom{-20, -20};
    const Probe all_bands{0, -38};
    const Probe right_bottom{20, -20};
    const Probe left_top{-20, -50};
    const Probe probes[] = {right_top, left_bottom, all_bands, right_bottom, left_top};
    struct Case {
        std::int32_t code;
        bool blocks[5];
    };
    const Case cases[] = {
        {1, {false, true, true, true, true}},      {2, {false, true, true, true, false}},
        {3, {true, true, true, true, false}},      {4, {false, true, true, false, true}},
        {5, {true, true, true, true, true}},       {6, {true, false, true, true, false}},
        {7, {true, true, true, false, true}},      {8, {true, false, true, false, true}},
        {9, {true, false, true, true, true}},      {0, {false, false, false, false, false}},
        {10, {false, false, false, false, false}}, {12, {false, false, false, false, false}},
        {-5, {false, false, false, false, false}},
    };
    const TileCorner wall{780, 390};
    for (const Case& c : cases) {
        for (int p = 0; p < 5; ++p) {
            const std::int32_t x = wall.x + probes[p].ox;
            const std::int32_t y = wall.y + probes[p].oy;
            ASSERT_TRUE(in_wall_box(wall, x, y));
            EXPECT_EQ(side_code_blocks(c.code, wall, x, y), c.blocks[p])
                << "code " << c.code << " probe " << p;
        }
    }
}

TEST(SideCode, BandEdges) {
    struct Case {
        std::int32_t code, ox, oy;
        bool blocks;
    };
    const Case cases[] = {
        // Left: from 30 left to 10 right of the tile's left edge.
        {4, -30, -20, true},
        {4, 10, -20, true},
        {4, 11, -20, false},
        {4, 30, -20, false},
        // Right: from 10 left of the edge to 30 right of it.
        {6, -10, -20, true},
        {6, -11, -20, false},
        {6, 30, -20, true},
        // Bottom: 40 to 5 above the tile's top edge.
        {2, 0, -40, true},
        {2, 0, -41, false},
        {2, 0, -5, true},
        // Top: 60 to 35 above it; 34 to 5 above passes.
        {8, 0, -60, true},
        {8, 0, -35, true},
        {8, 0, -34, false},
        {8, 0, -5, false},
    };
    const TileCorner wall{-390, -78};
    for (const Case& c : cases) {
        EXPECT_EQ(side_code_blocks(c.code, wall, wall.x + c.ox, wall.y + c.oy), c.blocks)
            << "code " << c.code << " at " << c.ox << ", " << c.oy;
    }
}
