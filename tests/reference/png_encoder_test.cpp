// Our PNG encoder's files read back through SDL_image with exactly the
// pixels encoded: tiny pictures, and one whose rows span several stored
// blocks.
#include "codec/png_encoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

PixelBuffer decode_with_sdl(const std::vector<std::uint8_t>& png) {
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (loaded == nullptr) {
        ADD_FAILURE() << "SDL_image refuses the file: " << IMG_GetError();
        return {};
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    PixelBuffer out(rgb->w, rgb->h);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = reinterpret_cast<const Color*>(
            static_cast<const char*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) {
            out.set_pixel(x, y, row[x] & 0xFFFFFF);
        }
    }
    SDL_FreeSurface(rgb);
    return out;
}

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
        EXPECT_EQ(decode_with_sdl(encode_png(p)), p);
    }
}

TEST(PngEncoder, RefusesAnEmptyPicture) {
    EXPECT_THROW(encode_png(PixelBuffer()), std::invalid_argument);
}
