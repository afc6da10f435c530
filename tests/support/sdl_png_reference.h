// Test support: PNG files read back through SDL_image, the standard reader
// the game's and the art generator's PNG files are held to.
#pragma once

#include "base/pixel_buffer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace sdl_png {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The pixels of what SDL_image loaded as 0xAARRGGBB (alpha 0 where the file
// says clear); a test failure naming `what` and an empty buffer when it
// loaded nothing.
inline PixelBuffer argb_pixels(SDL_Surface* loaded, const std::string& what) {
    const SurfacePtr surface(loaded, &SDL_FreeSurface);
    if (!surface) {
        ADD_FAILURE() << "SDL_image cannot read " << what << ": " << IMG_GetError();
        return {};
    }
    const SurfacePtr argb(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                          &SDL_FreeSurface);
    if (!argb) {
        ADD_FAILURE() << "SDL cannot convert " << what << " to ARGB: " << SDL_GetError();
        return {};
    }
    PixelBuffer out(argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            out.set_pixel(x, y, row[x]);
        }
    }
    return out;
}

inline PixelBuffer without_alpha(PixelBuffer p) {
    for (Color& c : p.pixels()) {
        c &= 0xFFFFFF;
    }
    return p;
}

// A PNG file's bytes as 0xAARRGGBB pixels.
inline PixelBuffer decode_argb(std::span<const std::uint8_t> png) {
    return argb_pixels(IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1),
                       "the PNG bytes");
}

// A PNG file's bytes as 0x00RRGGBB pixels.
inline PixelBuffer decode(std::span<const std::uint8_t> png) {
    return without_alpha(decode_argb(png));
}

// The PNG file at `path` as 0x00RRGGBB pixels.
inline PixelBuffer read(const std::filesystem::path& path) {
    return without_alpha(argb_pixels(IMG_Load(path.string().c_str()), path.string()));
}

} // namespace sdl_png
