// The picture's place in a window of any size: the largest whole-number
// scale that fits, or the largest size of the same shape with the whole
// number it is first scaled up by, centred, odd leftovers to the right and
// bottom; what full screen shows in each; a fixed scale too large for the
// output fit instead; and the resizable window, which keeps the size it is
// dragged to and places the picture in it as the scale setting says.
#include "backend/common/picture_placement.h"
#include "backend/sdl/sdl_window.h"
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

TEST(FitScale, TheLargestSizeOfTheSameShapeAndTheWholeNumberBeforeIt) {
    struct Case {
        int out_w;
        int out_h;
        PictureRect expected;
    };
    const Case cases[] = {
        {745, 574, {0, 0, 745, 574, 1}},       // the window as opened: 1x, no smoothing
        {1490, 1148, {0, 0, 1490, 1148, 2}},   // exactly 2x: sharp only
        {1920, 1080, {259, 0, 1402, 1080, 2}}, // 1080p: 1.88x, from 2x
        {1280, 1024, {0, 19, 1280, 986, 2}},   // 5:4, width-limited, 1.72x
        {1366, 768, {184, 0, 997, 768, 2}},    // 1.34x
        {1024, 600, {122, 0, 779, 600, 2}},    // small laptop: 1.05x, from 2x
        {2560, 1440, {345, 0, 1869, 1440, 3}}, // 2.51x, from 3x
        {3840, 2160, {518, 0, 2803, 2160, 4}}, // 4K: 3.76x, from 4x
        {2235, 1722, {0, 0, 2235, 1722, 3}},   // exactly 3x
        {3440, 1440, {785, 0, 1869, 1440, 3}}, // ultra-wide
        {1080, 1920, {0, 544, 1080, 832, 2}},  // a portrait screen
        {745, 573, {0, 0, 744, 573, 1}},       // one row short: smooth down from 1x
        {600, 400, {40, 0, 519, 400, 1}},      // smaller than the picture
        {0, 0, {-1, -1, 1, 1, 1}},             // minimised
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fit_scale(c.out_w, c.out_h, W, H), c.expected) << c.out_w << " by " << c.out_h;
    }
}

TEST(FitScale, FillsOneSideKeepsTheShapeAndPrescalesToTheNextWholeNumber) {
    for (int out_w = 1; out_w <= 5000; out_w += 37) {
        for (int out_h = 1; out_h <= 4000; out_h += 41) {
            const PictureRect p = fit_scale(out_w, out_h, W, H);
            SCOPED_TRACE(::testing::Message() << out_w << " by " << out_h);
            EXPECT_TRUE(p.width == out_w || p.height == out_h);
            EXPECT_LE(p.width, out_w);
            EXPECT_LE(p.height, out_h);
            // The other side is the nearest to the picture's shape.
            if (p.width == out_w) {
                EXPECT_LE(std::abs(2LL * p.height * W - 2LL * out_w * H), W);
            } else {
                EXPECT_LE(std::abs(2LL * p.width * H - 2LL * out_h * W), H);
            }
            EXPECT_GE(p.prescale * W, p.width);
            EXPECT_GE(p.prescale * H, p.height);
            EXPECT_TRUE(p.prescale == 1 || (p.prescale - 1) * W < p.width ||
                        (p.prescale - 1) * H < p.height);
        }
    }
}

TEST(PlacePicture, EachModePlacesThePicture) {
    EXPECT_EQ(place_picture(ScaleMode::Fit, 1, 1920, 1080, W, H), fit_scale(1920, 1080, W, H));
    EXPECT_EQ(place_picture(ScaleMode::Integer, 1, 1920, 1080, W, H),
              (PictureRect{587, 253, 745, 574, 1}));
    EXPECT_EQ(place_picture(ScaleMode::Integer, 1, 2560, 1440, W, H),
              (PictureRect{535, 146, 1490, 1148, 2}));
    EXPECT_EQ(place_picture(ScaleMode::Fixed, 2, 1490, 1148, W, H),
              (PictureRect{0, 0, 1490, 1148, 2}));
    EXPECT_EQ(place_picture(ScaleMode::Fixed, 3, 1920, 1080, W, H),
              (PictureRect{-158, -321, 2235, 1722, 3}));
}

namespace {

// The window's size as SDL has it.
std::pair<int, int> window_size(const SdlWindow& w) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(w.id()), &width, &height);
    return {width, height};
}

void drain(SdlWindow& w) {
    while (w.poll()) {
    }
}

} // namespace

namespace {

// The window's output after the last present, read back from SDL's
// renderer (the software one under the dummy driver).
PixelBuffer shown_output(const SdlWindow& w) {
    SDL_Renderer* r = SDL_GetRenderer(SDL_GetWindowFromID(w.id()));
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(r, &width, &height);
    PixelBuffer out(width, height);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB888, out.pixels().data(),
                         width * static_cast<int>(sizeof(Color)));
    return out;
}

// One-pixel white stripes every seventh column on black, framed in red.
PixelBuffer stripes() {
    PixelBuffer p(W, H, rgb(255, 0, 0));
    p.fill_rect(1, 1, W - 1, H - 1, clBlack);
    for (int x = 3; x < W - 3; x += 7) {
        p.fill_rect(x, 1, x + 1, H - 1, clWhite);
    }
    return p;
}

} // namespace

TEST(FitScale, FullScreenFitIsSmoothAndIntegerSharp) {
    pushed_events::use_dummy_video();
    for (ScaleMode mode : {ScaleMode::Fit, ScaleMode::Integer}) {
        WindowOpening config;
        config.scale = mode;
        config.fullscreen = true;
        SdlWindow window(W, H, "towngame", config);
        window.show();
        drain(window);
        window.present(stripes());
        const PixelBuffer out = shown_output(window);
        const PictureRect p = place_picture(mode, 1, out.width(), out.height(), W, H);
        SCOPED_TRACE(::testing::Message() << (mode == ScaleMode::Fit ? "fit " : "integer ")
                                          << out.width() << " by " << out.height());
        ASSERT_GT(p.x, 0);
        const int y = p.y + p.height / 2;
        // The picture's frame lands on the edges of its place.
        EXPECT_EQ(out.pixel(p.x - 1, y), clBlack);
        EXPECT_EQ(out.pixel(p.x, y), rgb(255, 0, 0));
        EXPECT_EQ(out.pixel(p.x + p.width - 1, y), rgb(255, 0, 0));
        EXPECT_EQ(out.pixel(p.x + p.width, y), clBlack);
        EXPECT_EQ(out.pixel(p.x + p.width / 2, p.y), rgb(255, 0, 0));
        // Grey where a stripe is smoothed down between whole pixels; only
        // black and white at a whole number.
        // Sharp first: most stripes keep a pure white pixel, which a smooth
        // scale straight from the picture loses on all of them.
        int grey = 0;
        int white_runs = 0;
        for (int x = p.x + 2; x < p.x + p.width - 2; ++x) {
            const Color c = out.pixel(x, y);
            grey += c != clBlack && c != clWhite ? 1 : 0;
            white_runs += c == clWhite && out.pixel(x - 1, y) != clWhite ? 1 : 0;
        }
        const int stripe_count = (W - 6 + 6) / 7;
        if (mode == ScaleMode::Fit) {
            EXPECT_GT(grey, 50);
            EXPECT_GT(3 * white_runs, 2 * stripe_count) << white_runs;
        } else {
            EXPECT_EQ(grey, 0);
            EXPECT_EQ(white_runs, stripe_count);
        }
    }
}

TEST(ResizableWindow, KeepsTheSizeDraggedToAndFullScreenGivesItBack) {
    pushed_events::use_dummy_video();
    SdlWindow window(W, H, "towngame");
    window.show();
    drain(window);
    ASSERT_EQ(window_size(window), (std::pair<int, int>{W, H}));
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    // What a window manager does when the border is dragged.
    const std::pair<int, int> dragged{900, 700};
    SDL_SetWindowSize(SDL_GetWindowFromID(window.id()), dragged.first, dragged.second);
    drain(window);
    EXPECT_EQ(window_size(window), dragged);

    window.toggle_fullscreen();
    drain(window);
    EXPECT_TRUE(window.fullscreen());
    EXPECT_NE(window_size(window), dragged);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE) << "the pointer shows in full screen";

    window.toggle_fullscreen();
    drain(window);
    EXPECT_FALSE(window.fullscreen());
    EXPECT_EQ(window_size(window), dragged);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(ResizableWindow, TheScaleSettingPlacesThePictureInADraggedWindow) {
    pushed_events::use_dummy_video();
    struct Case {
        ScaleMode mode;
        int factor;
        PictureRect place; // in a window dragged to 1000 by 700
    };
    const Case cases[] = {
        {ScaleMode::Fit, 1, fit_scale(1000, 700, W, H)},
        {ScaleMode::Integer, 1, PictureRect{127, 63, W, H, 1}},
        {ScaleMode::Fixed, 1, PictureRect{127, 63, W, H, 1}},
    };
    for (const Case& c : cases) {
        WindowOpening config;
        config.scale = c.mode;
        config.scale_factor = c.factor;
        SdlWindow window(W, H, "towngame", config);
        window.show();
        SDL_SetWindowSize(SDL_GetWindowFromID(window.id()), 1000, 700);
        drain(window);
        window.present(stripes());
        const PixelBuffer out = shown_output(window);
        ASSERT_EQ(out.width(), 1000);
        ASSERT_EQ(out.height(), 700);
        const PictureRect& p = c.place;
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode));
        const int y = p.y + p.height / 2;
        EXPECT_EQ(out.pixel(p.x - 1, y), clBlack);
        EXPECT_EQ(out.pixel(p.x, y), rgb(255, 0, 0));
        EXPECT_EQ(out.pixel(p.x + p.width - 1, y), rgb(255, 0, 0));
        EXPECT_EQ(out.pixel(p.x + p.width, y), clBlack);
    }
}

TEST(ShownPlace, AFixedScaleTooLargeForTheOutputIsFit) {
    struct Case {
        int factor;
        int out_w;
        int out_h;
        PictureRect expected;
    };
    const Case cases[] = {
        {2, 1490, 1148, PictureRect{0, 0, 1490, 1148, 2}},
        {2, 1920, 1200, PictureRect{215, 26, 1490, 1148, 2}},
        {3, 1920, 1080, fit_scale(1920, 1080, W, H)},
        {2, 1489, 1148, fit_scale(1489, 1148, W, H)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rect_in_window(ScaleMode::Fixed, c.factor, c.out_w, c.out_h, W, H), c.expected)
            << c.factor << " in " << c.out_w << " by " << c.out_h;
    }
    for (ScaleMode mode : {ScaleMode::Fit, ScaleMode::Integer}) {
        EXPECT_EQ(rect_in_window(mode, 1, 1920, 1080, W, H),
                  place_picture(mode, 1, 1920, 1080, W, H));
    }
}
