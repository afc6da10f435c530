// The game's screenshot encoder read back through SDL_image with exactly the
// pixels encoded: tiny pictures, one whose rows span several deflate blocks
// and has far more than 256 colours, and the sample screenshot, whose file
// is a small part of its raw pixels. The header says 8-bit RGB. This program
// links no tool library, so the encode_png here is the one the game ships.
#include "codec/png_encoder.h"
#include "support/sdl_png_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::filesystem::path SourceDir = TOWNGAME_SOURCE_DIR;

PixelBuffer pattern(int w, int h) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p.set_pixel(x, y, static_cast<Color>((x * 2654435761u + y * 40503u) & 0xFFFFFF));
        }
    }
    return p;
}

std::size_t colour_count(const PixelBuffer& p) {
    const std::set<Color> colours(p.pixels().begin(), p.pixels().end());
    return colours.size();
}

std::uint32_t big_endian(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (static_cast<std::uint32_t>(b.at(at)) << 24) | (b.at(at + 1) << 16) |
           (b.at(at + 2) << 8) | b.at(at + 3);
}

// The first chunk is the 13-byte IHDR: size, 8-bit RGB (colour type 2),
// deflate, the usual filters, no interlace.
void expect_rgb_header(const std::vector<std::uint8_t>& png, const PixelBuffer& p) {
    ASSERT_GE(png.size(), 33u);
    EXPECT_EQ(big_endian(png, 8), 13u);
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(big_endian(png, 16), static_cast<std::uint32_t>(p.width()));
    EXPECT_EQ(big_endian(png, 20), static_cast<std::uint32_t>(p.height()));
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], 2) << "colour type: 2 is RGB, 3 would be indexed";
    EXPECT_EQ(png[26], 0) << "compression";
    EXPECT_EQ(png[27], 0) << "filter method";
    EXPECT_EQ(png[28], 0) << "interlace";
}

} // namespace

TEST(PngEncoder, SdlImageReadsBackTheSamePixels) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{745, 574}}) {
        SCOPED_TRACE(std::to_string(w) + " by " + std::to_string(h));
        const PixelBuffer p = pattern(w, h);
        const std::vector<std::uint8_t> png = encode_png(p);
        EXPECT_EQ(sdl_png::decode(png), p);
        expect_rgb_header(png, p);
    }
}

TEST(PngEncoder, KeepsEveryColourOfAPictureWithMoreThanAPaletteHolds) {
    // An indexed writer holds 256 colours at most; this picture has a colour
    // for nearly every pixel.
    const PixelBuffer p = pattern(745, 574);
    ASSERT_GT(colour_count(p), 256u * 256u);
    EXPECT_EQ(sdl_png::decode(encode_png(p)), p);
}

TEST(PngEncoder, CompressesTheSampleScreenshotToASmallPartOfItsPixels) {
    const PixelBuffer shot = sdl_png::read(SourceDir / "dist" / "screenshot.png");
    ASSERT_EQ(shot.width(), 745);
    ASSERT_EQ(shot.height(), 574);
    const std::vector<std::uint8_t> png = encode_png(shot);
    expect_rgb_header(png, shot);
    EXPECT_EQ(sdl_png::decode(png), shot);
    // Raw 8-bit RGB is 1 282 890 bytes; zlib's deflate makes some 46 000 of
    // them, stored blocks would take more than the raw pixels.
    const std::size_t raw = std::size_t{745} * 574 * 3;
    EXPECT_LT(png.size(), raw / 10) << png.size() << " bytes";
}

TEST(PngEncoder, RefusesAnEmptyPicture) {
    EXPECT_THROW(encode_png(PixelBuffer()), std::invalid_argument);
}
