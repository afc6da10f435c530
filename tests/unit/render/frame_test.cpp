// The whole frame: the order of its steps, a picture number outside its list
// ending the frame unflipped, and the state it leaves alone.
#include "base/platform_error.h"
#include "support/render_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace render_scene;

namespace {

// One probe point that every step of the frame can cover; the top-left
// corner of a text cell holds no ink, so the last step shows its red cell.
constexpr int ProbeX = 240;
constexpr int ProbeY = 440;

enum Layer { Ground, Stone, Wall, EnemyLayer, Shadow, Player, Hud, Dialogue, Text, LayerCount };

// A scene where the first `layers` steps each put a picture (or, the last,
// a text cell) over the probe point.
struct LayeredScene : Scene {
    explicit LayeredScene(int layers) {
        const auto on = [layers](Layer l) { return l < layers; };
        if (on(Ground)) {
            picture(Wald, 1, 40, 40);
        }
        // Slot 2's stone and wall on tile (6, 11), at screen (234, 429).
        picture(Wald, 11, 20, 20);
        picture(Wald, 17, 20, 20);
        s.StoneX[2] = s.WallX[2] = 6;
        s.StoneY[2] = s.WallY[2] = 11;
        s.StoneT[2] = on(Stone) ? 1 : 0;
        s.WallT[2] = on(Wall) ? 4 : 0;
        s.WallG[2] = 1;
        picture(EnemyList, 5, 10, 10);
        s.EnemyX[3] = 240;
        s.EnemyY[3] = 440;
        s.EnemyT[3] = 1;
        s.EnemyE[3] = on(EnemyLayer) ? 2 : 0;
        s.EnemyFrame = 1;
        if (on(Shadow)) {
            picture(Wald, 0, 10, 10);
        }
        picture(Player1, 61, 10, 40);
        s.PlayerX = 240;
        s.PlayerY = 405;
        s.Facing = 1;
        s.AnimMode = on(Player) ? 3 : 0;
        if (on(Hud)) {
            picture(Gfx, 14, 100, 440);
        }
        s.Health = 150;
        s.HealthMax = 200;
        s.SecondBar = 87;
        s.SecondBarMax = 123;
        picture(Gfx, 15, 200, 50);
        s.DialogText = on(Dialogue) ? "x" : "";
        // Enemy 1 holds no live enemy; only its number is written.
        s.EnemyX[1] = on(Text) ? 240 : 600;
        s.EnemyY[1] = on(Text) ? 440 : 300;
        show();
    }
};

Color layer_color(int layers) {
    switch (layers) {
    case 0:
        return Untouched;
    case Ground + 1:
        return item_color(Wald, 1);
    case Stone + 1:
        return item_color(Wald, 11);
    case Wall + 1:
        return item_color(Wald, 17);
    case EnemyLayer + 1:
        return item_color(EnemyList, 5);
    case Shadow + 1:
        return item_color(Wald, 0);
    case Player + 1:
        return item_color(Player1, 61);
    case Hud + 1:
        return item_color(Gfx, 14);
    case Dialogue + 1:
        return item_color(Gfx, 15);
    default:
        return clRed;
    }
}

} // namespace

TEST(RenderFrame, EachStepCoversTheOnesBeforeIt) {
    for (int layers = 0; layers <= LayerCount; ++layers) {
        LayeredScene sc(layers);
        sc.frame();
        EXPECT_EQ(sc.at(ProbeX, ProbeY), layer_color(layers)) << layers << " steps drawing";
        EXPECT_EQ(sc.DXDraw1.flip_count(), 1);
    }
}

TEST(RenderFrame, ChangesNothingButThePenAndTheGlyph) {
    LayeredScene sc(LayerCount);
    sc.s.DialogText = "Hi";
    sc.s.GlyphIndex = 40;
    const GameState before = sc.s;
    sc.frame();
    EXPECT_EQ(sc.s.GlyphIndex, 76);
    GameState expected = before;
    expected.TextPenX = sc.s.TextPenX;
    expected.GlyphIndex = sc.s.GlyphIndex;
    EXPECT_EQ(sc.s, expected);
}

TEST(RenderFrame, APictureNumberOutsideItsListEndsTheFrameThereUnflipped) {
    struct Case {
        const char* what;
        std::function<void(GameState&)> fault;
        std::string message; // part of the list's index error
        bool shadow_drawn;
    };
    const Case cases[] = {
        {"stone type 16", [](GameState& s) { s.StoneT[5] = 16; }, "(26): wald", false},
        {"stone type -11", [](GameState& s) { s.StoneT[5] = -11; }, "(-1): wald", false},
        {"wall picture 10",
         [](GameState& s) {
             s.WallT[5] = 3;
             s.WallG[5] = 10;
         },
         "(26): wald", false},
        // A type-2 enemy before the first tick, while EnemyFrame is 0.
        {"enemy item 12",
         [](GameState& s) {
             s.EnemyE[5] = 1;
             s.EnemyT[5] = 2;
         },
         "(12): Enemy", false},
        {"player item 95",
         [](GameState& s) {
             s.AnimMode = 1;
             s.Facing = 12;
             s.WalkFrame = 1;
         },
         "(95): player1", true},
    };
    for (const Case& c : cases) {
        Scene sc;
        // No ground picture: the ground would paint the text's corner.
        sc.picture(Wald, 0, 4, 4);
        sc.pictures(Wald, 2, 25, 4, 4);
        sc.pictures(EnemyList, 0, 11, 4, 4);
        sc.pictures(Player1, 1, 88, 4, 4);
        sc.pictures(Gfx, 0, 17, 4, 4);
        sc.show();
        sc.s.HealthMax = 200;
        sc.s.SecondBarMax = 123;
        sc.s.DialogText = "a";
        sc.s.StoneX[4] = sc.s.StoneY[4] = 2;
        sc.s.StoneT[4] = 1;
        sc.s.StoneX[6] = sc.s.StoneY[6] = 6;
        sc.s.StoneT[6] = 1;
        sc.s.PlayerX = sc.s.PlayerY = 300;
        c.fault(sc.s);
        // The next frame meets the same fault and stops at the same place.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                sc.frame();
                ADD_FAILURE() << c.what << ": the frame went through";
            } catch (const ListIndexError& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                    << c.what << ": " << e.what();
            }
        }
        EXPECT_EQ(sc.at(78, 78), item_color(Wald, 11)) << c.what;
        EXPECT_EQ(sc.at(234, 234), c.shadow_drawn ? item_color(Wald, 11) : Untouched) << c.what;
        EXPECT_EQ(sc.at(300, 335), c.shadow_drawn ? item_color(Wald, 0) : Untouched) << c.what;
        // Neither the HUD, the dialogue box nor any text or cover.
        EXPECT_EQ(sc.at(200, 10), Untouched) << c.what;
        EXPECT_EQ(sc.at(50, 400), Untouched) << c.what;
        EXPECT_EQ(sc.at(0, 0), Untouched) << c.what;
        EXPECT_EQ(sc.at(309, 35), Untouched) << c.what;
        EXPECT_FALSE(sc.DXDraw1.canvas().acquired()) << c.what;
        EXPECT_EQ(sc.DXDraw1.flip_count(), 0) << c.what;
    }
}

TEST(RenderFrame, AfterAFailedFrameTheNextOneRunsWholeOnceTheStateAllowsIt) {
    Scene sc;
    sc.pictures(EnemyList, 0, 11, 4, 4);
    sc.picture(Gfx, 14, 4, 4);
    sc.show();
    sc.s.EnemyE[5] = 1;
    sc.s.EnemyT[5] = 2;
    sc.s.EnemyX[5] = sc.s.EnemyY[5] = 100;
    EXPECT_THROW(sc.frame(), ListIndexError);
    // The first tick advances EnemyFrame: type 2 now shows item 7.
    sc.s.EnemyFrame = 5;
    sc.frame();
    EXPECT_EQ(sc.at(100, 100), item_color(EnemyList, 7));
    EXPECT_EQ(sc.at(200, 10), item_color(Gfx, 14));
    EXPECT_EQ(sc.at(0, 0), clRed);
    EXPECT_EQ(sc.DXDraw1.flip_count(), 1);
}
