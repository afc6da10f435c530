// Image list items: lookup bounds, sizes, and the clipped colour-keyed draw.
#include "base/platform_error.h"
#include "engine/image_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// A 3 x 2 picture: white key pixels in the middle column.
PixelBuffer striped() {
    // The corner pixels get four different colours, so a colour alone tells which picture pixel
    // landed where. Column 1 keeps the white fill.
    PixelBuffer p(3, 2, clWhite);
    p.set_pixel(0, 0, rgb(1, 2, 3));
    p.set_pixel(2, 0, rgb(4, 5, 6));
    p.set_pixel(0, 1, rgb(7, 8, 9));
    p.set_pixel(2, 1, rgb(10, 11, 12));
    return p;
}

// TransparentColor stays at its default, so tests that expect white to be skipped depend on that
// default. initialize() must run before the item is used: a loaded item draws nothing without it.
TPictureCollectionItem ready_item(bool transparent) {
    TPictureCollectionItem item;
    item.Transparent = transparent;
    item.load_picture(striped());
    item.initialize();
    return item;
}

} // namespace

TEST(ImageList, LookupOutsideTheListRaisesNamingListAndSlot) {
    TDXImageList list("Enemy", 12);
    EXPECT_NO_THROW(list.item(0));
    EXPECT_NO_THROW(list.item(11));
    for (int slot : {-1, 12, std::numeric_limits<int>::min()}) {
        try {
            list.item(slot);
            FAIL() << "slot " << slot << " did not raise";
        } catch (const ListIndexError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find("Enemy"), std::string::npos) << text;
            EXPECT_NE(text.find(std::to_string(slot)), std::string::npos) << text;
        }
    }
}

// The item is never initialized here: the sizes are there as soon as the picture is loaded.
TEST(ImageList, SizesAreZeroWithoutPictureAndThePictureSizeOtherwise) {
    TPictureCollectionItem item;
    EXPECT_EQ(item.width(), 0);
    EXPECT_EQ(item.height(), 0);
    item.load_picture(PixelBuffer(7, 5));
    EXPECT_EQ(item.width(), 7);
    EXPECT_EQ(item.height(), 5);
}

TEST(PatternDraw, SkipsKeyPixelsOnlyWhenTransparent) {
    PixelBuffer dest(5, 4, rgb(50, 50, 50));
    ready_item(true).draw(dest, 1, 1, 0);
    EXPECT_EQ(dest.pixel(1, 1), rgb(1, 2, 3));
    EXPECT_EQ(dest.pixel(2, 1), rgb(50, 50, 50)); // key colour skipped
    EXPECT_EQ(dest.pixel(3, 2), rgb(10, 11, 12));
    EXPECT_EQ(dest.pixel(0, 0), rgb(50, 50, 50));

    ready_item(false).draw(dest, 1, 1, 0);
    EXPECT_EQ(dest.pixel(2, 1), clWhite);
}

TEST(PatternDraw, ClipsAtEveryEdgeAndNearThe32BitLimits) {
    struct Case {
        std::int32_t x, y;
        int expect_x, expect_y; // where picture pixel (2, 1) lands, or -1 when clipped
    };
    // Pixel (2, 1) lands at (x + 2, y + 1), so {2, 2} puts it on the last pixel, (4, 3). Near the
    // upper limits a 32-bit sum would overflow: with y = 2147483646 the row after the picture is y
    // + 2 = 2147483648, one past the largest value.
    const Case cases[] = {
        {-2, -1, 0, 0},
        {3, 2, -1, -1}, // pixel (2,1) would land at (5,3): outside a 5x4 surface
        {2, 2, 4, 3},
        {std::numeric_limits<std::int32_t>::max(), 0, -1, -1},
        {std::numeric_limits<std::int32_t>::min(), 0, -1, -1},
        {0, std::numeric_limits<std::int32_t>::max() - 1, -1, -1},
    };
    for (const Case& c : cases) {
        PixelBuffer dest(5, 4, clBlack);
        ready_item(true).draw(dest, c.x, c.y, 0);
        if (c.expect_x >= 0) {
            EXPECT_EQ(dest.pixel(c.expect_x, c.expect_y), rgb(10, 11, 12)) << c.x << "," << c.y;
        } else {
            // The whole surface is searched, but for this colour only, as other pixels may rightly
            // show: at {3, 2} the left column is still drawn at x = 3.
            EXPECT_EQ(std::count(dest.pixels().begin(), dest.pixels().end(), rgb(10, 11, 12)), 0)
                << c.x << "," << c.y;
        }
    }
}

TEST(PatternDraw, DrawsNothingUninitializedEmptyOrForAnotherPattern) {
    PixelBuffer dest(4, 4, clBlack);
    TPictureCollectionItem not_ready;
    not_ready.load_picture(striped());
    not_ready.draw(dest, 0, 0, 0);
    TPictureCollectionItem empty;
    empty.initialize();
    empty.draw(dest, 0, 0, 0);
    // Opaque, so that even a key-coloured pixel would leave a mark if pattern 1 or -1 were drawn.
    const TPictureCollectionItem ready = ready_item(false);
    ready.draw(dest, 0, 0, 1);
    ready.draw(dest, 0, 0, -1);
    for (Color px : dest.pixels()) {
        EXPECT_EQ(px, clBlack);
    }
}

TEST(PatternDraw, KeyColourIsTakenWhenTheDrawableIsBuilt) {
    TPictureCollectionItem item;
    item.TransparentColor = clBlack;
    PixelBuffer p(2, 1, clWhite);
    p.set_pixel(1, 0, clBlack);
    item.load_picture(p);
    // Black was the key at load time, white is the key when initialize() runs. Only white is
    // skipped below, so load_picture() must not fix the key.
    item.TransparentColor = clWhite;
    item.initialize();
    PixelBuffer dest(2, 1, clRed);
    item.draw(dest, 0, 0, 0);
    EXPECT_EQ(dest.pixel(0, 0), clRed);
    EXPECT_EQ(dest.pixel(1, 0), clBlack);
}

TEST(PatternDraw, ClippedDrawIsTheUnclippedDrawCropped) {
    // A 7 x 5 picture with key pixels scattered through its rows, so runs start,
    // end and break at different columns.
    PixelBuffer picture(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            // Other pixels carry their position in red and green, so a shift by one column or row
            // shows up. Row 0 starts with a key pixel and row 2 ends with one, at x = 6.
            picture.set_pixel(x, y,
                              (x * 3 + y) % 4 == 0 ? clWhite
                                                   : rgb(static_cast<std::uint8_t>(x + 1),
                                                         static_cast<std::uint8_t>(y + 1), 77));
        }
    }
    constexpr int W = 10;
    constexpr int H = 8;
    // Wide enough that the big surface never clips: x + 20 reaches at most 31, and 31 + 7 = 38
    // stays below its width of 50.
    constexpr int Margin = 20;
    for (const bool transparent : {true, false}) {
        TPictureCollectionItem item;
        item.Transparent = transparent;
        item.load_picture(picture);
        item.initialize();
        // The ranges run from wholly off one side to wholly off the other: at y = -6 the five rows
        // end at -2.
        for (int y = -6; y <= H + 1; ++y) {
            for (int x = -8; x <= W + 1; ++x) {
                PixelBuffer small(W, H, rgb(9, 9, 9));
                PixelBuffer big(W + 2 * Margin, H + 2 * Margin, rgb(9, 9, 9));
                item.draw(small, x, y, 0);
                item.draw(big, x + Margin, y + Margin, 0);
                for (int py = 0; py < H; ++py) {
                    for (int px = 0; px < W; ++px) {
                        ASSERT_EQ(small.pixel(px, py), big.pixel(px + Margin, py + Margin))
                            << "drawn at " << x << "," << y << ", pixel " << px << "," << py
                            << (transparent ? ", keyed" : ", opaque");
                    }
                }
            }
        }
    }
}
