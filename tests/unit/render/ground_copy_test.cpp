// The ground drawn by whole rows gives exactly the pixels of the tile-by-tile
// draw (21 by 21 tiles, columns outermost), for camera offsets on and off
// the surface, at every edge and near the 32-bit limits, and for tiles that
// overlap, leave gaps or have key-colour holes; and which items count as
// opaque.
#include "base/wrap.h"
#include "engine/form_image_lists.h"
#include "engine/image_list.h"
#include "render/world_ground.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
// The camera offsets 744, 573 and 745, 0 in the first test are tied to this size: the first leaves
// one ground pixel in the bottom right corner, the second none at all.
constexpr int Width = 745;
constexpr int Height = 574;

// A picture whose every pixel differs from its neighbours, with key-colour
// (white) pixels where asked.
PixelBuffer tile_picture(int w, int h, bool holes) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The pixel at (0, 0) is a hole at any size, and in a 4 by 3 picture it is the only
            // one.
            const bool hole = holes && (x * 7 + y * 3) % 11 == 0;
            // An ordinary pixel never comes out white at the sizes used here: rows stop at 40, so
            // green stays at or below 200.
            p.set_pixel(x, y,
                        hole ? clWhite
                             : rgb(static_cast<std::uint8_t>(x * 5),
                                   static_cast<std::uint8_t>(y * 5),
                                   static_cast<std::uint8_t>(x ^ y)));
        }
    }
    return p;
}

// The fixed seed gives the same noise on each run. Over noise, a pixel wrongly written in a gap or
// a hole shows up as a difference, which a plain background could hide.
PixelBuffer noise_surface() {
    PixelBuffer s(Width, Height);
    std::mt19937 rng(7);
    for (Color& c : s.pixels()) {
        c = rng() & 0xFFFFFF;
    }
    return s;
}

// The reference draw. Where tiles overlap the later one wins, so columns must stay the outer loop.
// Positions wrap at 32 bits: with ScrollX at Max, column 1 lands at Min + 39.
void tile_by_tile(const TPictureCollectionItem& tile, const GameState& s, PixelBuffer& surface) {
    for (int c = 0; c < 21; ++c) {
        for (int r = 0; r < 21; ++r) {
            tile.draw(surface, wrap::add(c * 40, s.ScrollX), wrap::add(r * 40, s.ScrollY), 0);
        }
    }
}

struct TileKind {
    const char* name;
    int width;
    int height;
    bool transparent;
    bool holes;
    int pattern_width;
};

TEST(RenderGround, DrawsTheSamePixelsAsTileByTile) {
    const TileKind kinds[] = {
        {"opaque 40 by 40 (the game's ground)", 40, 40, false, false, 0},
        {"keyed, without key pixels", 40, 40, true, false, 0},
        {"keyed, with key pixels", 40, 40, true, true, 0},
        {"smaller, leaving gaps", 39, 37, false, false, 0},
        {"larger, overlapping", 45, 41, false, false, 0},
        {"two patterns of 40", 80, 40, false, false, 40},
    };
    // The last column starts at 800 plus the offset. At -840 a 40-wide tile ends just left of the
    // surface while a 45-wide one still shows 5 pixels; at Max - 800 that column sits exactly on
    // Max, and at Max - 799 it wraps to Min.
    const std::int32_t offsets[][2] = {
        {0, 0},         {-200, -300},   {-840, 0},      {-839, -839},     {744, 573},
        {745, 0},       {13, -27},      {-1000, -1000}, {Max, Max},       {Max - 800, Max - 800},
        {Max - 799, 5}, {5, Max - 801}, {Min, Min},     {Min + 100, -20}, {-20, Max - 700},
        {-41, -39},     {300, 200},     {-5000, 100},   {100, -5000},     {-4, 1},
    };
    for (const TileKind& k : kinds) {
        TDXImageList wald("wald", WaldSlots);
        TPictureCollectionItem& tile = wald.item(WaldGround);
        tile.Transparent = k.transparent;
        tile.PatternWidth = k.pattern_width;
        tile.load_picture(tile_picture(k.width, k.height, k.holes));
        wald.initialize();
        for (const auto& o : offsets) {
            GameState s;
            s.ScrollX = o[0];
            s.ScrollY = o[1];
            PixelBuffer by_rows = noise_surface();
            // Copied before the ground is drawn, so both surfaces start from the same noise.
            PixelBuffer expected = by_rows;
            draw_ground(s, wald, by_rows);
            tile_by_tile(tile, s, expected);
            ASSERT_TRUE(by_rows == expected) << k.name << ", camera " << o[0] << ", " << o[1];
        }
    }
}

TEST(ImageItem, OpaqueOnlyWhenInitializedWithEveryPixelDrawn) {
    TPictureCollectionItem none;
    none.initialize();
    EXPECT_FALSE(none.opaque()) << "without a picture";

    TPictureCollectionItem plain;
    plain.Transparent = false;
    plain.load_picture(tile_picture(4, 3, true));
    EXPECT_FALSE(plain.opaque()) << "before initialize";
    plain.initialize();
    EXPECT_TRUE(plain.opaque()) << "key colour off: white pixels are drawn too";
    // The new picture has no white pixel, so only the missing initialize can make this false.
    plain.load_picture(tile_picture(4, 3, false));
    EXPECT_FALSE(plain.opaque()) << "a new picture needs a new initialize";

    TPictureCollectionItem keyed;
    // Transparent keeps its default here, and the checks below rely on that being on.
    keyed.load_picture(tile_picture(4, 3, false));
    keyed.initialize();
    EXPECT_TRUE(keyed.opaque()) << "key colour on, but no pixel has it";
    keyed.load_picture(tile_picture(12, 12, true));
    keyed.initialize();
    EXPECT_FALSE(keyed.opaque()) << "key-colour holes";
    // What initialize saw decides, not a later change of the key.
    keyed.Transparent = false;
    EXPECT_FALSE(keyed.opaque());
}

} // namespace
