// The canvas: rectangle normalisation and far-edge exclusion, brush rules
// and the opaque text cell.
#include "engine/surface_canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The set of painted columns and rows of `c` on a surface that started black.
struct Extent {
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
};

Extent painted(const PixelBuffer& b, Color c) {
    Extent e;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            if (b.pixel(x, y) == c) {
                e.x0 = std::min(e.x0, x);
                e.x1 = std::max(e.x1, x);
                e.y0 = std::min(e.y0, y);
                e.y1 = std::max(e.y1, y);
            }
        }
    }
    return e;
}

} // namespace

TEST(CanvasRectangle, NormalisesCornersAndExcludesTheFarEdges) {
    struct Case {
        int l, t, r, b;
        int x0, x1, y0, y1;
    };
    const Case cases[] = {
        {10, 3, 20, 8, 10, 19, 3, 7},
        {310, 33, 284, 38, 284, 309, 33, 37}, // a bar cover: right left of left
        {310, 33, 309, 38, 309, 309, 33, 37}, // t = 0 still blackens one column
        {20, 8, 10, 3, 10, 19, 3, 7},
    };
    for (const Case& c : cases) {
        PixelBuffer surface(400, 60, clBlack);
        TDirectDrawSurfaceCanvas canvas(surface);
        canvas.set_brush_color(clRed);
        canvas.set_pen_color(clRed);
        canvas.rectangle(c.l, c.t, c.r, c.b);
        const Extent e = painted(surface, clRed);
        EXPECT_EQ(e.x0, c.x0) << c.l << " " << c.r;
        EXPECT_EQ(e.x1, c.x1) << c.l << " " << c.r;
        EXPECT_EQ(e.y0, c.y0);
        EXPECT_EQ(e.y1, c.y1);
    }
}

TEST(CanvasRectangle, PenOutlinesAndBrushFills) {
    PixelBuffer surface(10, 10, clBlack);
    TDirectDrawSurfaceCanvas canvas(surface);
    canvas.set_brush_color(clWhite);
    canvas.set_pen_color(clRed);
    canvas.rectangle(1, 1, 5, 5);
    EXPECT_EQ(surface.pixel(1, 1), clRed);
    EXPECT_EQ(surface.pixel(4, 2), clRed);
    EXPECT_EQ(surface.pixel(2, 2), clWhite);
    EXPECT_EQ(surface.pixel(5, 5), clBlack);
    EXPECT_TRUE(canvas.acquired());
    canvas.release();
    EXPECT_FALSE(canvas.acquired());
}

TEST(CanvasBrush, GivingAClearBrushAColourMakesItSolid) {
    PixelBuffer surface(10, 10, clBlack);
    TDirectDrawSurfaceCanvas canvas(surface);
    canvas.set_brush_style(BrushStyle::bsClear);
    EXPECT_EQ(canvas.brush_style(), BrushStyle::bsClear);
    canvas.set_pen_color(clRed);
    canvas.set_brush_color(clRed);
    EXPECT_EQ(canvas.brush_style(), BrushStyle::bsSolid);
}

TEST(CanvasText, SolidBrushFillsTheCellBehindTheText) {
    PixelBuffer surface(200, 40, clBlack);
    TDirectDrawSurfaceCanvas canvas(surface);
    canvas.set_brush_color(clRed);
    canvas.text_out(5, 3, "FPS:  60");
    const int w = canvas.text_width("FPS:  60");
    const int h = canvas.text_height();
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 8);
    EXPECT_EQ(surface.pixel(5, 3), clRed);
    EXPECT_EQ(surface.pixel(5 + w - 1, 3 + h - 1), clRed);
    EXPECT_EQ(surface.pixel(5 + w, 3), clBlack);
    EXPECT_EQ(surface.pixel(4, 3), clBlack);
    // Some glyph ink in the window-text colour inside the cell.
    bool ink = false;
    for (int y = 3; y < 3 + h; ++y) {
        for (int x = 5; x < 5 + w; ++x) {
            ink = ink || surface.pixel(x, y) == clBlack;
        }
    }
    EXPECT_TRUE(ink);
}

TEST(CanvasText, ClearBrushLeavesTheCellAndClipsOffTheSurface) {
    PixelBuffer surface(50, 20, clWhite);
    TDirectDrawSurfaceCanvas canvas(surface);
    canvas.set_brush_style(BrushStyle::bsClear);
    canvas.text_out(-3, -4, "H: 0");
    canvas.text_out(2147483600, 2147483600, "E: 1");
    canvas.text_out(-2147483647, 5, "Z: 5");
    EXPECT_EQ(surface.pixel(49, 19), clWhite);
}

TEST(CanvasText, TextCutAtTheEdgesIsTheWholeTextCroppedAndStaysSoFromTheCache) {
    constexpr int W = 30;
    constexpr int H = 12;
    constexpr int Margin = 200;
    const char* texts[] = {"FPS:  60", "-2147483648", "E: 1"};
    // The text cut by a W x H surface at (x, y), against the same text drawn
    // whole on a surface with room around it; each canvas renders a text once
    // and draws it from its cache after that.
    PixelBuffer small(W, H);
    PixelBuffer big(W + 2 * Margin, H + 2 * Margin);
    TDirectDrawSurfaceCanvas a(small);
    TDirectDrawSurfaceCanvas b(big);
    a.set_brush_color(clRed);
    b.set_brush_color(clRed);
    for (const BrushStyle style : {BrushStyle::bsSolid, BrushStyle::bsClear}) {
        a.set_brush_style(style);
        b.set_brush_style(style);
        for (const char* text : texts) {
            for (int y = -14; y <= H + 1; y += 3) {
                for (int x = -90; x <= W + 1; x += 7) {
                    small.pixels().assign(small.pixels().size(), clWhite);
                    big.pixels().assign(big.pixels().size(), clWhite);
                    a.text_out(x, y, text);
                    b.text_out(x + Margin, y + Margin, text);
                    for (int py = 0; py < H; ++py) {
                        for (int px = 0; px < W; ++px) {
                            ASSERT_EQ(small.pixel(px, py), big.pixel(px + Margin, py + Margin))
                                << "\"" << text << "\" at " << x << "," << y << ", pixel " << px
                                << "," << py;
                        }
                    }
                }
            }
        }
    }

    // One canvas drawing the same text again, from its cache, and after so
    // many other texts that the cache has been emptied, paints the same.
    PixelBuffer surface(120, 20, clWhite);
    TDirectDrawSurfaceCanvas canvas(surface);
    canvas.set_brush_color(clRed);
    const auto drawn = [&] {
        surface.pixels().assign(surface.pixels().size(), clWhite);
        canvas.text_out(-3, -2, "FPS:  60");
        return surface;
    };
    const PixelBuffer first = drawn();
    EXPECT_TRUE(drawn() == first) << "from the cache";
    for (int n = 0; n < 600; ++n) {
        canvas.text_out(0, 0, std::to_string(n));
    }
    EXPECT_TRUE(drawn() == first) << "after the cache was emptied";
}
