// The window kept to its monitor's usable area: the scale lowered to the
// largest whose window fits, the frame moved in from every edge.
#include "backend/common/window_placement.h"

#include <gtest/gtest.h>

namespace {

// The window's size at scale 1, without its frame.
constexpr int W = 745;
constexpr int H = 574;

} // namespace

TEST(FramePlacement, TheWindowIsKeptToTheUsableArea) {
    const MonitorArea full_hd{0, 0, 1920, 1080};
    // A second monitor right of the first, with a 30-pixel panel on top.
    const MonitorArea right_monitor{1920, 30, 1280, 994};
    // Adds 2 pixels to the width and 25 to the height. The frame does not grow with the scale: at
    // scale 2 the window takes 2 * 745 + 2 = 1492 by 2 * 574 + 25 = 1173.
    const FrameBorders openbox{20, 1, 5, 1};
    struct Case {
        const char* what;
        MonitorArea usable;
        FrameBorders borders;
        int factor;
        int x;
        int y;
        FramePlacement expected;
    };
    // The scale is settled first, then the place. At 2160 pixels, scale 3 needs 1747 and scale 4
    // needs 2321, so 8 falls to 3. The furthest place on the full HD screen is 1920 - 747 = 1173
    // by 1080 - 599 = 481. Scale 1 is the floor: on a screen too small even for that, the top left
    // corner wins.
    const Case cases[] = {
        {"the form's own place fits", full_hd, openbox, 1, 337, 121, {337, 121, 1}},
        {"scale 2 is too tall for 1080 pixels", full_hd, openbox, 2, 337, 121, {337, 121, 1}},
        {"scale 2 fits 1600 pixels without a frame", {0, 0, 2560, 1600}, {}, 2, 0, 0, {0, 0, 2}},
        {"scale 2 with its frame takes 1173 pixels",
         {0, 0, 2560, 1173},
         openbox,
         2,
         0,
         0,
         {0, 0, 2}},
        {"one pixel less", {0, 0, 2560, 1172}, openbox, 2, 0, 0, {0, 0, 1}},
        {"scale 8 falls to the largest that fits", {0, 0, 3840, 2160}, openbox, 8, 0, 0, {0, 0, 3}},
        {"far right and below", full_hd, openbox, 1, 30000, 30000, {1173, 481, 1}},
        {"far left and above", full_hd, openbox, 1, -30000, -30000, {0, 0, 1}},
        {"partly past the right edge", full_hd, openbox, 1, 1500, 100, {1173, 100, 1}},
        {"a place on a monitor that is gone", right_monitor, openbox, 1, 337, 121, {1920, 121, 1}},
        {"below a panel", right_monitor, openbox, 1, 2000, 0, {2000, 30, 1}},
        {"a screen smaller than the window", {0, 0, 640, 480}, openbox, 2, 50, 50, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(place_window(c.usable, c.borders, W, H, c.factor, c.x, c.y), c.expected)
            << c.what;
    }
}

TEST(FramePlacement, ACentredWindowTakesTheMiddleAtTheScaleThatFits) {
    const FrameBorders openbox{20, 1, 5, 1};
    // 747 by 599 with its frame; at scale 2, 1492 by 1173.
    EXPECT_EQ(place_window_centred({0, 0, 1920, 1080}, openbox, W, H, 1),
              (FramePlacement{586, 240, 1}));
    // Centred by the lowered scale: (1920 - 747) / 2 gives 586, rounded down.
    EXPECT_EQ(place_window_centred({0, 0, 1920, 1080}, openbox, W, H, 2),
              (FramePlacement{586, 240, 1}));
    // The monitor's origin is added: 1920 + (2560 - 1492) / 2 = 2454, and 30 + (1410 - 1173) / 2 =
    // 148.
    EXPECT_EQ(place_window_centred({1920, 30, 2560, 1410}, openbox, W, H, 2),
              (FramePlacement{2454, 148, 2}));
    // Half the space left would be negative here, so the corner is taken.
    EXPECT_EQ(place_window_centred({0, 0, 640, 480}, openbox, W, H, 1), (FramePlacement{0, 0, 1}));
}

TEST(FramePlacement, ALoweredScaleIsNotedInOneLine) {
    const MonitorArea full_hd{0, 0, 1920, 1080};
    EXPECT_EQ(scale_note(2, FramePlacement{0, 0, 1}, full_hd),
              "scale 2 does not fit the screen's 1920 by 1080 pixels; the window opens at "
              "scale 1");
    // No note when the scale asked for is the one used.
    EXPECT_EQ(scale_note(2, FramePlacement{0, 0, 2}, full_hd), "");
    EXPECT_EQ(scale_note(1, FramePlacement{0, 0, 1}, full_hd), "");
}
