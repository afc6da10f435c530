// The world layers of the frame: ground grid and camera, stones, walls and
// enemies by slot, the shadow and the player sprite chosen by AnimMode.
#include "support/level_slots.h"
#include "support/render_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

using namespace render_scene;

namespace {

constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

// The player at world (300, 300) under the camera at (10, 20), so at screen
// (310, 320), in the given animation state.
void place_player(Scene& sc, std::int32_t mode, std::int32_t facing, std::int32_t walk,
                  std::int32_t action) {
    sc.s.PlayerX = 300;
    sc.s.PlayerY = 300;
    sc.s.ScrollX = 10;
    sc.s.ScrollY = 20;
    sc.s.AnimMode = mode;
    sc.s.Facing = facing;
    sc.s.WalkFrame = walk;
    sc.s.ActionFrame = action;
}

} // namespace

TEST(RenderGround, TwentyOneByTwentyOneTilesOnTheFortyPixelGridShiftedByTheCamera) {
    Scene sc;
    sc.picture(Wald, 1, 2, 2);
    sc.show();
    sc.s.ScrollX = -200;
    sc.s.ScrollY = -300;
    sc.frame();
    const Color ground = item_color(Wald, 1);
    // Columns 8 and 20, rows 10 and 20 on screen; column 21 and row 21 are not drawn.
    for (int c : {8, 20}) {
        for (int r : {10, 20}) {
            const int x = c * 40 - 200;
            const int y = r * 40 - 300;
            EXPECT_EQ(sc.at(x, y), ground) << c << "," << r;
            EXPECT_EQ(sc.at(x + 1, y + 1), ground) << c << "," << r;
            EXPECT_EQ(sc.at(x + 2, y), Untouched) << c << "," << r;
            EXPECT_EQ(sc.at(x, y + 2), Untouched) << c << "," << r;
        }
    }
    EXPECT_EQ(sc.at(21 * 40 - 200, 500), Untouched);
    EXPECT_EQ(sc.at(600, 21 * 40 - 300), Untouched);
}

TEST(RenderSlotLoop, EachObjectKindDrawsItsItemAtItsGridPosition) {
    enum Kind { StoneKind, WallKind, EnemyKind };
    struct Case {
        Kind kind;
        std::int32_t a; // StoneT, WallG or EnemyT
        std::int32_t b; // WallT or EnemyE; unused for stones
        std::int32_t frame;
        std::optional<int> item; // nothing drawn when empty
    };
    const Case cases[] = {
        {StoneKind, 1, 0, 0, 11},
        {StoneKind, 6, 0, 0, 16},
        {StoneKind, -1, 0, 0, 9},
        {StoneKind, -10, 0, 0, 0},
        {StoneKind, 15, 0, 0, 25},
        {WallKind, 1, 6, 0, 17},
        {WallKind, 9, 1, 0, 25},
        {WallKind, -16, 2, 0, 0},
        {WallKind, 0, -3, 0, 16},
        {WallKind, 5, 0, 0, std::nullopt},
        {EnemyKind, 1, 3, 0, 6},
        {EnemyKind, 1, 3, 5, 1},
        {EnemyKind, 2, 1, 5, 7},
        {EnemyKind, 1, 0, 1, std::nullopt},
        {EnemyKind, 1, -4, 1, std::nullopt},
    };
    constexpr int Slot = 7;
    for (const Case& c : cases) {
        Scene sc;
        sc.pictures(Wald, 0, 25, 3, 3);
        sc.pictures(EnemyList, 0, 11, 3, 3);
        sc.show();
        sc.s.ScrollX = 5;
        sc.s.ScrollY = -3;
        sc.s.EnemyFrame = c.frame;
        ListId list = Wald;
        switch (c.kind) {
        case StoneKind:
            level_slots::stone(sc.s, Slot, 10, 8, c.a);
            break;
        case WallKind:
            level_slots::wall(sc.s, Slot, 10, 8, c.b, c.a);
            break;
        case EnemyKind:
            list = EnemyList;
            level_slots::enemy(sc.s, Slot, 390, 312, c.a, c.b);
            break;
        }
        sc.frame();
        // Tile (10, 8) on the 39-pixel grid and world pixel (390, 312) meet at
        // the same screen point (395, 309).
        const Color expected = c.item ? item_color(list, *c.item) : Untouched;
        EXPECT_EQ(sc.at(395, 309), expected) << c.kind << " " << c.a << " " << c.b;
        EXPECT_EQ(sc.at(397, 311), expected) << c.kind << " " << c.a << " " << c.b;
        EXPECT_EQ(sc.at(394, 309), Untouched) << c.kind << " " << c.a;
        EXPECT_EQ(sc.at(398, 312), Untouched) << c.kind << " " << c.a;
    }
}

TEST(RenderSlotLoop, ObjectsInterleaveBySlotWithTheWallOverTheStoneOfItsSlot) {
    Scene sc;
    sc.picture(Wald, 11, 40, 40);     // slot 3 stone
    sc.picture(Wald, 17, 10, 10);     // slot 3 wall
    sc.picture(EnemyList, 6, 20, 20); // slot 4 enemy
    sc.picture(Wald, 12, 10, 10);     // slot 5 stone
    sc.show();
    level_slots::stone(sc.s, 3, 10, 8, 1);
    level_slots::wall(sc.s, 3, 10, 8, 4);
    level_slots::enemy(sc.s, 4, 420, 342, 1, 3);
    level_slots::stone(sc.s, 5, 11, 9, 2);
    sc.frame();
    EXPECT_EQ(sc.at(395, 315), item_color(Wald, 17));
    EXPECT_EQ(sc.at(405, 330), item_color(Wald, 11));
    EXPECT_EQ(sc.at(425, 345), item_color(EnemyList, 6));
    EXPECT_EQ(sc.at(422, 360), item_color(EnemyList, 6));
    // Drawn layer by layer, the enemy would cover this later slot's stone.
    EXPECT_EQ(sc.at(435, 355), item_color(Wald, 12));
}

TEST(RenderPlayer, TheAnimationStateChoosesTheItem) {
    struct Case {
        std::int32_t mode, facing, walk, action;
        std::optional<int> item;
    };
    const Case cases[] = {
        {1, 2, 3, 0, 13},           {1, 1, 7, 0, 1},
        {1, 4, 1, 0, 31},           {2, 1, 0, 6, 33},
        {2, 4, 0, 0, 60},           {2, 2, 9, 3, 43},
        {3, 1, 5, 5, 61},           {3, 4, 0, 0, 64},
        {4, 1, 0, 5, 65},           {4, 4, 0, 0, 88},
        {4, 3, 2, 2, 80},           {0, 2, 3, 0, std::nullopt},
        {5, 2, 3, 0, std::nullopt}, {-1, 2, 3, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        Scene sc;
        sc.pictures(Player1, 0, 88, 5, 5);
        sc.show();
        place_player(sc, c.mode, c.facing, c.walk, c.action);
        sc.frame();
        const Color expected = c.item ? item_color(Player1, *c.item) : Untouched;
        const int y = c.mode == 2 ? 280 : 320;
        EXPECT_EQ(sc.at(310, y), expected) << "mode " << c.mode << " facing " << c.facing;
        EXPECT_EQ(sc.at(314, y + 4), expected) << "mode " << c.mode;
        EXPECT_EQ(sc.at(315, y), Untouched) << "mode " << c.mode;
        const int other_y = c.mode == 2 ? 320 : 280;
        EXPECT_EQ(sc.at(312, other_y), Untouched) << "mode " << c.mode;
    }
}

TEST(RenderPlayer, AJumpRisesFortyPixelsWhileTheShadowStaysOnTheGround) {
    struct Case {
        std::int32_t mode;
        Color at_shadow; // what shows at the shadow's place
        Color at_sprite; // what shows 40 pixels above the walking position
    };
    const Case cases[] = {
        // Walking, the 40-pixel sprite covers the shadow drawn before it.
        {1, item_color(Player1, 13), Untouched},
        {2, item_color(Wald, 0), item_color(Player1, 46)},
        // Before the first tick: the shadow and no sprite.
        {0, item_color(Wald, 0), Untouched},
    };
    for (const Case& c : cases) {
        Scene sc;
        sc.picture(Wald, 0, 12, 4);
        sc.pictures(Player1, 1, 88, 40, 40);
        sc.show();
        place_player(sc, c.mode, 2, 3, 0);
        sc.frame();
        EXPECT_EQ(sc.at(311, 356), c.at_shadow) << "mode " << c.mode;
        EXPECT_EQ(sc.at(311, 281), c.at_sprite) << "mode " << c.mode;
        EXPECT_EQ(sc.at(321, 358), c.mode == 1 ? item_color(Player1, 13) : item_color(Wald, 0));
        EXPECT_EQ(sc.at(311, 359), c.mode == 1 ? item_color(Player1, 13) : Untouched);
    }
}

TEST(RenderPositions, WrapAsThirtyTwoBitIntegers) {
    Scene sc;
    sc.picture(Wald, 0, 4, 4);
    sc.picture(Wald, 11, 4, 4);
    sc.pictures(Player1, 1, 88, 4, 4);
    sc.show();
    // 60000000 * 39 wraps to -1954967296, plus the camera that is x 390;
    // 385445791 * 39 + ScrollY wraps to y 312.
    sc.s.ScrollX = 1954967686;
    level_slots::stone(sc.s, 9, 60000000, 385445791, 1);
    // PlayerY + 35 + ScrollY wraps past 2^32 to 23; the jump's - 40 wraps back.
    sc.s.PlayerX = 400 - 1954967686;
    sc.s.PlayerY = Max32 - 10;
    sc.s.ScrollY = Max32;
    sc.s.AnimMode = 2;
    sc.s.Facing = 3;
    sc.frame();
    EXPECT_EQ(sc.at(390, 312), item_color(Wald, 11));
    EXPECT_EQ(sc.at(400, 23), item_color(Wald, 0));
    EXPECT_EQ(sc.at(400, 574 - 18), Untouched);
    EXPECT_EQ(sc.DXDraw1.flip_count(), 1);
}

TEST(RenderPositions, PicturesOffTheSurfaceAreClipped) {
    Scene sc;
    sc.picture(Wald, 11, 48, 30);
    sc.show();
    const std::int32_t cols[] = {-1, 19, Max32, std::numeric_limits<std::int32_t>::min()};
    for (int i = 0; i < 4; ++i) {
        level_slots::stone(sc.s, i + 3, cols[i], 14, 1);
    }
    sc.frame();
    // Column -1 shows its right 9 pixels, column 19 (x 741) its left 4.
    EXPECT_EQ(sc.at(8, 14 * 39), item_color(Wald, 11));
    EXPECT_EQ(sc.at(9, 14 * 39), Untouched);
    EXPECT_EQ(sc.at(744, 14 * 39), item_color(Wald, 11));
    EXPECT_EQ(sc.at(740, 14 * 39), Untouched);
    EXPECT_EQ(sc.DXDraw1.flip_count(), 1);
}
