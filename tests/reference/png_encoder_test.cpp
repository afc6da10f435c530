// Our PNG encoder's files read back through SDL_image with exactly the
// pixels encoded: tiny pictures, and one whose rows span several stored
// blocks.
#include "codec/png_encoder.h"
#include "support/sdl_png_reference.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

PixelBuffer pattern(int w, int h) {
    PixelBuffer p(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p.set_pixel(x, y, static_cast<Color>((x * 2654435761u + y * 40503u) & 0xFFFFFF));
        }
    }
    return p;
}

} // namespace

TEST(PngEncoder, SdlImageReadsBackTheSamePixels) {
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{745, 574}}) {
        SCOPED_TRACE(std::to_string(w) + " by " + std::to_string(h));
        const PixelBuffer p = pattern(w, h);
        EXPECT_EQ(sdl_png::decode(encode_png(p)), p);
    }
}

TEST(PngEncoder, RefusesAnEmptyPicture) {
    EXPECT_THROW(encode_png(PixelBuffer()), std::invalid_argument);
}
