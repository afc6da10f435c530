// The picture's place in a window of any size: the largest whole-number
// scale that fits, centred, odd leftovers to the right and bottom; and the
// window that only full screen and maximising may resize.
#include "platform/form_window.h"
#include "platform/integer_scale.h"
#include "support/pushed_events.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

constexpr int W = 745;
constexpr int H = 574;

} // namespace

TEST(IntegerScale, ChoosesTheLargestWholeScaleThatFitsAndCentresIt) {
    struct Case {
        int out_w;
        int out_h;
        ScaledPicture expected;
    };
    const Case cases[] = {
        {745, 574, {1, 0, 0, 745, 574}},       // the window as opened
        {1490, 1148, {2, 0, 0, 1490, 1148}},   // a 2x high-DPI desktop
        {1489, 1148, {1, 372, 287, 745, 574}}, // one pixel short of 2x
        {1280, 1024, {1, 267, 225, 745, 574}}, // full screen, 1280 by 1024
        {1920, 1080, {1, 587, 253, 745, 574}}, // wide enough for 2x, not high
        {2560, 1440, {2, 535, 146, 1490, 1148}},
        {3840, 2160, {3, 802, 219, 2235, 1722}},
        {2235, 1721, {2, 372, 286, 1490, 1148}},
        {745, 573, {1, 0, -1, 745, 574}}, // smaller: 1x, centred, cut
        {700, 500, {1, -23, -37, 745, 574}},
        {0, 0, {1, -373, -287, 745, 574}}, // minimised
    };
    for (const Case& c : cases) {
        EXPECT_EQ(integer_scale(c.out_w, c.out_h, W, H), c.expected)
            << c.out_w << " by " << c.out_h;
    }
}

TEST(IntegerScale, NoLargerScaleFitsAnywhere) {
    for (int out_w = 0; out_w <= 5000; out_w += 37) {
        for (int out_h = 0; out_h <= 4000; out_h += 41) {
            const ScaledPicture p = integer_scale(out_w, out_h, W, H);
            SCOPED_TRACE(::testing::Message() << out_w << " by " << out_h);
            ASSERT_GE(p.scale, 1);
            EXPECT_EQ(p.width, W * p.scale);
            EXPECT_EQ(p.height, H * p.scale);
            if (p.scale > 1) {
                EXPECT_LE(p.width, out_w);
                EXPECT_LE(p.height, out_h);
            }
            EXPECT_TRUE(W * (p.scale + 1) > out_w || H * (p.scale + 1) > out_h);
            EXPECT_EQ(2 * p.x + p.width - out_w, (out_w - p.width) & 1 ? -1 : 0);
            EXPECT_EQ(2 * p.y + p.height - out_h, (out_h - p.height) & 1 ? -1 : 0);
        }
    }
}

namespace {

// The window's size as SDL has it.
std::pair<int, int> window_size(const FormWindow& w) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(w.id()), &width, &height);
    return {width, height};
}

void drain(FormWindow& w) {
    while (w.poll()) {
    }
}

} // namespace

TEST(FixedBorder, ResizedOtherThanByFullScreenTheWindowTakesItsSizeBack) {
    pushed_events::use_dummy_video();
    FormWindow window(W, H, "towngame");
    window.show();
    drain(window);
    const std::pair<int, int> client{W, H};
    ASSERT_EQ(window_size(window), client);

    // What a window manager does when the border is dragged.
    SDL_SetWindowSize(SDL_GetWindowFromID(window.id()), 900, 700);
    drain(window);
    EXPECT_EQ(window_size(window), client);

    window.toggle_fullscreen();
    drain(window);
    EXPECT_TRUE(window.fullscreen());
    EXPECT_NE(window_size(window), client);

    window.toggle_fullscreen();
    drain(window);
    EXPECT_FALSE(window.fullscreen());
    EXPECT_EQ(window_size(window), client);
}
