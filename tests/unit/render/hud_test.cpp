// The HUD and the canvas phase: Health digits as pictures and as debug
// numbers, the red text cells, the enemy numbers and the two bar covers.
#include "render/health_digits.h"
#include "support/level_slots.h"
#include "support/render_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace render_scene;

namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();
constexpr Color Grey = rgb(90, 90, 90);

// A scene whose whole surface is first painted grey by a ground tile larger
// than its grid, with the HUD frame, the minus and the digit pictures.
struct HudScene : Scene {
    HudScene() {
        wald.item(1).load_picture(PixelBuffer(40, 40, Grey));
        pictures(Gfx, 0, 10, 8, 10);
        picture(Gfx, 14, 120, 40);
        show();
        s.Health = 150;
        s.HealthMax = 200;
        s.SecondBar = 87;
        s.SecondBarMax = 123;
    }
};

// The columns of row y from x0 to x1 that hold `c`: first and last, or -1.
std::pair<int, int> run_of(const Scene& sc, Color c, int y, int x0, int x1) {
    int first = -1;
    int last = -1;
    for (int x = x0; x <= x1; ++x) {
        if (sc.at(x, y) == c) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return {first, last};
}

// The surface left of x 140 and above y 60, where only the debug lines go
// (a Health of -123 stretches the first cover left to x 148).
PixelBuffer top_left_corner(const Scene& sc) {
    PixelBuffer corner(140, 60);
    for (int y = 0; y < corner.height(); ++y) {
        for (int x = 0; x < corner.width(); ++x) {
            corner.set_pixel(x, y, sc.at(x, y));
        }
    }
    return corner;
}

// The same corner as the four lines should leave it: opaque red cells over
// the grey ground, written by a canvas of its own.
PixelBuffer expected_debug_lines(const std::string (&lines)[4]) {
    PixelBuffer corner(140, 60, Grey);
    TDirectDrawSurfaceCanvas canvas(corner);
    canvas.set_brush_color(clRed);
    const int ys[] = {0, 15, 30, 45};
    for (int i = 0; i < 4; ++i) {
        canvas.text_out(0, ys[i], lines[i]);
    }
    return corner;
}

} // namespace

TEST(HealthDigits, TruncateTowardZeroWithTheSignOfHealth) {
    struct Case {
        std::int32_t h, hundreds, tens, units;
    };
    const Case cases[] = {
        {150, 1, 5, 0},
        {0, 0, 0, 0},
        {7, 0, 0, 7},
        {999, 9, 9, 9},
        {1234, 12, 3, 4},
        {-5, 0, 0, -5},
        {-123, -1, -2, -3},
        {-10, 0, -1, 0},
        {Max32, 21474836, 4, 7},
        {Min32, -21474836, -4, -8},
    };
    for (const Case& c : cases) {
        const HealthDigits d = health_digits(c.h);
        EXPECT_EQ(d.hundreds, c.hundreds) << c.h;
        EXPECT_EQ(d.tens, c.tens) << c.h;
        EXPECT_EQ(d.units, c.units) << c.h;
    }
}

TEST(RenderHud, DrawsTheFrameAndTheDigitPicturesClampingWhatHasNoPicture) {
    struct Case {
        std::int32_t h;
        int hundreds, tens, units; // gfx items; 10 is the minus
    };
    const Case cases[] = {
        {150, 1, 5, 0},  {0, 0, 0, 0},     {7, 0, 0, 7},      {999, 9, 9, 9},
        {1000, 9, 9, 9}, {Max32, 9, 9, 9}, {-5, 10, 0, 5},    {-10, 10, 1, 0},
        {-99, 10, 9, 9}, {-123, 10, 9, 9}, {Min32, 10, 9, 9},
    };
    for (const Case& c : cases) {
        HudScene sc;
        sc.s.Health = c.h;
        sc.frame();
        EXPECT_EQ(sc.at(201, 11), item_color(Gfx, 14)) << c.h;
        EXPECT_EQ(sc.at(210, 17), item_color(Gfx, c.hundreds)) << c.h;
        EXPECT_EQ(sc.at(217, 26), item_color(Gfx, c.hundreds)) << c.h;
        EXPECT_EQ(sc.at(218, 17), item_color(Gfx, 14)) << c.h;
        EXPECT_EQ(sc.at(220, 17), item_color(Gfx, c.tens)) << c.h;
        EXPECT_EQ(sc.at(230, 17), item_color(Gfx, c.units)) << c.h;
        EXPECT_EQ(sc.at(237, 26), item_color(Gfx, c.units)) << c.h;
        EXPECT_EQ(sc.at(230, 27), item_color(Gfx, 14)) << c.h;
        EXPECT_EQ(sc.DXDraw1.flip_count(), 1) << c.h;
    }
}

TEST(RenderBarCovers, BlackenTheLostShareFromTheRightEndOfEachBar) {
    struct Case {
        std::int32_t health;
        int first_x0, first_x1; // blackened columns of rows 33 to 37
    };
    const Case cases[] = {
        {150, 284, 309},
        {82, 251, 309},
        {94, 257, 309},
        {0, 209, 309},
        {200, 309, 309},
        // Above the maximum the share is negative and the cover lies right of 310.
        {250, 310, 333},
    };
    for (const Case& c : cases) {
        HudScene sc;
        sc.s.Health = c.health;
        sc.frame();
        for (int y : {33, 37}) {
            EXPECT_EQ(run_of(sc, clBlack, y, 200, 340), std::pair(c.first_x0, c.first_x1))
                << c.health << " row " << y;
        }
        for (int y : {32, 38}) {
            EXPECT_EQ(run_of(sc, clBlack, y, 200, 340), std::pair(-1, -1)) << c.health;
        }
        // The second bar: 87 of 123 is always 29 per cent lost.
        for (int y : {40, 44}) {
            EXPECT_EQ(run_of(sc, clBlack, y, 200, 340), std::pair(280, 309)) << c.health;
        }
        EXPECT_EQ(run_of(sc, clBlack, 45, 200, 340), std::pair(-1, -1)) << c.health;
    }
}

TEST(RenderBarCovers, AZeroMaximumDrawsNoCoverAndTheFrameStillFlips) {
    HudScene sc;
    sc.s.HealthMax = 0;
    sc.s.SecondBarMax = 0;
    sc.s.Health = -7;
    sc.frame();
    sc.frame();
    for (int y : {35, 42}) {
        EXPECT_EQ(run_of(sc, clBlack, y, 200, 340), std::pair(-1, -1));
    }
    EXPECT_EQ(sc.DXDraw1.flip_count(), 2);
    EXPECT_FALSE(sc.DXDraw1.canvas().acquired());
}

TEST(RenderDebugText, FourOpaqueRedLinesWithTheTrueNumbers) {
    struct Case {
        std::int32_t h, frame_rate;
        std::string lines[4];
    };
    const Case cases[] = {
        {150, 0, {"FPS:  0", "H: 0", "Z: 5", "E: 1"}},
        {-123, 61, {"FPS:  61", "H: -3", "Z: -2", "E: -1"}},
        {123456, 1234567, {"FPS:  1234567", "H: 6", "Z: 5", "E: 1234"}},
        {Min32, -3, {"FPS:  -3", "H: -8", "Z: -4", "E: -21474836"}},
    };
    for (const Case& c : cases) {
        HudScene sc;
        sc.s.Health = c.h;
        // The enemy numbers elsewhere, off the debug lines.
        sc.s.EnemyX[1] = sc.s.EnemyX[2] = 400;
        sc.s.EnemyY[1] = sc.s.EnemyY[2] = 300;
        sc.frame(c.frame_rate);
        EXPECT_EQ(top_left_corner(sc), expected_debug_lines(c.lines)) << c.lines[0];
        TDirectDrawSurfaceCanvas& canvas = sc.DXDraw1.canvas();
        const int height = canvas.text_height();
        const int ys[] = {0, 15, 30, 45};
        for (int i = 0; i < 4; ++i) {
            const int y = ys[i];
            const int width = canvas.text_width(c.lines[i]);
            EXPECT_EQ(sc.at(0, y), clRed) << c.lines[i];
            EXPECT_EQ(sc.at(width - 1, y), clRed) << c.lines[i];
            // The cell ends where the text ends: the ground shows beyond it.
            EXPECT_EQ(sc.at(width, y), Grey) << c.lines[i];
            EXPECT_EQ(sc.at(width, y + height - 1), Grey) << c.lines[i];
        }
        EXPECT_EQ(sc.at(0, 45 + height), Grey);
    }
}

TEST(RenderEnemyNumbers, EnemiesOneAndTwoAlwaysShowTheirHitPoints) {
    HudScene sc;
    sc.picture(EnemyList, 6, 30, 30);
    sc.show();
    sc.s.ScrollX = 100;
    sc.s.ScrollY = 200;
    level_slots::enemy(sc.s, 1, 300, 100, 1, 12);
    // Slot 2 holds no enemy: its 0 is written at the camera offset. Slot 3
    // is alive but gets no number.
    level_slots::enemy(sc.s, 3, 500, 100, 1, 4);
    sc.frame();
    TDirectDrawSurfaceCanvas& canvas = sc.DXDraw1.canvas();
    const int height = canvas.text_height();
    const int w12 = canvas.text_width("12");
    EXPECT_EQ(sc.at(400, 300), clRed);
    EXPECT_EQ(sc.at(400 + w12 - 1, 300 + height - 1), clRed);
    EXPECT_EQ(sc.at(400 + w12, 300), item_color(EnemyList, 6));
    EXPECT_EQ(sc.at(399, 300), Grey);
    EXPECT_EQ(sc.at(100, 200), clRed);
    EXPECT_EQ(sc.at(100 + canvas.text_width("0"), 200), Grey);
    EXPECT_EQ(sc.at(600, 300), item_color(EnemyList, 6));

    // A dead enemy 1 is not drawn, but its number still is.
    sc.s.EnemyE[1] = -2;
    sc.frame();
    EXPECT_EQ(sc.at(400, 300), clRed);
    EXPECT_EQ(sc.at(400 + canvas.text_width("-2") + 1, 310), Grey);
}

TEST(RenderCanvasPhase, LeavesTheCanvasReleasedWithBlackPenAndBrush) {
    HudScene sc;
    sc.frame();
    TDirectDrawSurfaceCanvas& canvas = sc.DXDraw1.canvas();
    EXPECT_FALSE(canvas.acquired());
    EXPECT_EQ(canvas.pen_color(), clBlack);
    EXPECT_EQ(canvas.brush_color(), clBlack);
    EXPECT_EQ(canvas.brush_style(), BrushStyle::bsSolid);
    // The next frame sets red again before any text.
    sc.frame();
    EXPECT_EQ(sc.at(0, 0), clRed);
    EXPECT_EQ(sc.DXDraw1.flip_count(), 2);
}
