// The page's pixel work: the back surface turned into the canvas's RGBA
// bytes, and the comparison that decides whether a frame's picture is put
// on the canvas at all, with a changed pixel at every place the
// comparison's steps can miss one.
#include "backend/web/canvas_pixels.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(CanvasPixels, EveryPixelBecomesRedGreenBlueAndOpaque) {
    // Five pixels: one vector step and one pixel after it.
    PixelBuffer picture(5, 1, 0x000000);
    const Color colours[] = {0x112233, 0xFF0000, 0x00FF00, 0x0000FF, 0xA1B2C3};
    for (int x = 0; x < 5; ++x) {
        picture.set_pixel(x, 0, colours[x]);
    }
    std::vector<std::uint32_t> out;
    to_canvas_pixels(picture, out);
    ASSERT_EQ(out.size(), 5u);
    const unsigned char expected[] = {0x11, 0x22, 0x33, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0x00, 0xFF,
                                      0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xA1, 0xB2, 0xC3, 0xFF};
    EXPECT_EQ(std::memcmp(out.data(), expected, sizeof expected), 0);
}

TEST(SamePixels, OneChangedPixelAnywhereIsSeen) {
    struct Case {
        int width;
        int height;
        int x;
        int y;
    };
    // 7 by 5 is two steps of sixteen and a tail of three; the back surface's
    // size ends in a tail of fourteen.
    const Case cases[] = {
        {7, 5, 0, 0},         {7, 5, 3, 0},         {7, 5, 4, 0},         {7, 5, 1, 2},
        {7, 5, 2, 2},         {7, 5, 3, 2},         {7, 5, 3, 4},         {7, 5, 4, 4},
        {7, 5, 6, 4},         {745, 574, 0, 0},     {745, 574, 372, 287}, {745, 574, 730, 573},
        {745, 574, 731, 573}, {745, 574, 744, 573},
    };
    for (const Case& c : cases) {
        const PixelBuffer shown(c.width, c.height, 0x203040);
        PixelBuffer next = shown;
        EXPECT_TRUE(same_pixels(next, shown)) << c.width << "x" << c.height;
        next.set_pixel(c.x, c.y, 0x203041);
        EXPECT_FALSE(same_pixels(next, shown))
            << "a change at (" << c.x << ", " << c.y << ") of " << c.width << "x" << c.height;
        EXPECT_FALSE(same_pixels(shown, next)) << "the other way round";
    }
}

TEST(SamePixels, ASizeOtherThanTheShownOneIsAChange) {
    // The same pixel count and colour in another shape, and an empty picture.
    EXPECT_FALSE(same_pixels(PixelBuffer(7, 5, 0x203040), PixelBuffer(5, 7, 0x203040)));
    EXPECT_FALSE(same_pixels(PixelBuffer(), PixelBuffer(1, 1, 0x000000)));
    EXPECT_TRUE(same_pixels(PixelBuffer(), PixelBuffer()));
}

} // namespace
