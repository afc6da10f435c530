// The BMP decoder the game had before its own: header checks, then SDL's
// SDL_LoadBMP_RW and SDL_GetRGB. The tests hold the game's decoder to it,
// picture for picture. Only its refusal of 10-bit channels is new: SDL
// would read outside its tables there.
#pragma once

#include "base/pixel_buffer.h"
#include "base/platform_error.h"

#include <SDL.h>

#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

namespace sdl_bmp {

constexpr std::int64_t MaxBitmapPixels = std::int64_t{1} << 24;

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;

constexpr std::size_t FileHeaderSize = 14;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

[[noreturn]] inline void invalid_bitmap() {
    throw PlatformError("Bitmap ist ungültig");
}

// Little-endian fields at byte offsets the caller has checked to be inside.
struct Fields {
    std::span<const std::uint8_t> bytes;

    std::uint16_t u16(std::size_t at) const {
        return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
    }
    std::uint32_t u32(std::size_t at) const {
        return static_cast<std::uint32_t>(bytes[at]) |
               (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 16) |
               (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
};

inline bool known_header_size(std::uint32_t size) {
    return size == CoreHeaderSize || size == InfoHeaderSize || size == 52 || size == 56 ||
           size == 108 || size == 124;
}

inline bool known_bit_count(unsigned bits, bool core) {
    switch (bits) {
    case 1:
    case 4:
    case 8:
    case 24:
        return true;
    case 16:
    case 32:
        return !core;
    default:
        return false;
    }
}

// One run of set bits that fits into `bits` bits.
inline bool channel_mask(std::uint32_t mask, unsigned bits) {
    if (mask == 0 || (bits < 32 && (mask >> bits) != 0)) {
        return false;
    }
    const std::uint32_t shifted = mask >> std::countr_zero(mask);
    return (shifted & (shifted + 1)) == 0;
}

inline void check_bitmap(std::span<const std::uint8_t> bytes) {
    const Fields f{bytes};
    const std::uint64_t size = bytes.size();
    if (size < FileHeaderSize + 4 || size > INT_MAX || bytes[0] != 'B' || bytes[1] != 'M') {
        invalid_bitmap();
    }
    const std::uint64_t pixel_offset = f.u32(10);
    const std::uint32_t header_size = f.u32(14);
    if (!known_header_size(header_size) || size < FileHeaderSize + header_size) {
        invalid_bitmap();
    }
    const bool core = header_size == CoreHeaderSize;
    const std::int64_t width = core ? f.u16(18) : f.i32(18);
    const std::int64_t height = core ? f.u16(20) : f.i32(22);
    const unsigned bits = core ? f.u16(24) : f.u16(28);
    const std::uint32_t compression = core ? BI_RGB : f.u32(30);
    const std::uint64_t colours_used = core ? 0 : f.u32(46);

    if (!known_bit_count(bits, core)) {
        invalid_bitmap();
    }
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    const bool compression_fits = compression == BI_RGB || (compression == BI_RLE8 && bits == 8) ||
                                  (compression == BI_RLE4 && bits == 4) ||
                                  (compression == BI_BITFIELDS && (bits == 16 || bits == 32));
    if (!compression_fits) {
        invalid_bitmap();
    }
    // A negative height means top-down rows; compressed pictures are always
    // bottom-up. INT32_MIN has no positive row count.
    if (width <= 0 || height == 0 || height == INT32_MIN || (rle && height < 0)) {
        invalid_bitmap();
    }
    const std::int64_t rows = height < 0 ? -height : height;
    if (width * rows > MaxBitmapPixels) {
        invalid_bitmap();
    }

    std::uint64_t tables_end = FileHeaderSize + header_size;
    if (compression == BI_BITFIELDS) {
        // After a plain info header the three masks follow it; later headers
        // hold them at the same place.
        if (header_size == InfoHeaderSize) {
            tables_end += 12;
        }
        if (size < tables_end) {
            invalid_bitmap();
        }
        const std::uint32_t r = f.u32(54);
        const std::uint32_t g = f.u32(58);
        const std::uint32_t b = f.u32(62);
        if (!channel_mask(r, bits) || !channel_mask(g, bits) || !channel_mask(b, bits) ||
            (r & g) != 0 || (r & b) != 0 || (g & b) != 0) {
            invalid_bitmap();
        }
    }
    if (bits <= 8) {
        const std::uint64_t full = std::uint64_t{1} << bits;
        if (colours_used > full) {
            invalid_bitmap();
        }
        const std::uint64_t colours = colours_used == 0 ? full : colours_used;
        if (size < tables_end + colours * (core ? 3 : 4)) {
            invalid_bitmap();
        }
    }
    if (pixel_offset < tables_end || pixel_offset >= size) {
        invalid_bitmap();
    }
    if (!rle) {
        const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
        if (size - pixel_offset < stride * static_cast<std::uint64_t>(rows)) {
            invalid_bitmap();
        }
    }
}

// The pixel value at `p` as SDL stores it in a surface of that pixel size.
inline std::uint32_t raw_pixel(const std::uint8_t* p, int bytes_per_pixel) {
    switch (bytes_per_pixel) {
    case 1:
        return p[0];
    case 2: {
        std::uint16_t v = 0;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    case 3:
        if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
        }
        return (static_cast<std::uint32_t>(p[0]) << 16) | (p[1] << 8) | p[2];
    default: {
        std::uint32_t v = 0;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    }
}

// Every pixel of the surface through `colour_of`, which maps a raw value.
template <typename ColourOf> inline PixelBuffer convert(const SDL_Surface& s, ColourOf colour_of) {
    const int bytes_per_pixel = s.format->BytesPerPixel;
    PixelBuffer picture(s.w, s.h);
    for (int y = 0; y < s.h; ++y) {
        const auto* source =
            static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
        Color* row = picture.row(y);
        for (int x = 0; x < s.w; ++x, source += bytes_per_pixel) {
            row[x] = colour_of(raw_pixel(source, bytes_per_pixel));
        }
    }
    return picture;
}

// The colour SDL_GetRGB gives a raw value of `format`.
inline Color sdl_colour(const SDL_PixelFormat* format, std::uint32_t value) {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    SDL_GetRGB(value, format, &r, &g, &b);
    return rgb(r, g, b);
}

// The picture as 0x00RRGGBB pixels; throws PlatformError "Bitmap ist ungültig"
// for what the game refused.

inline PixelBuffer decode(std::span<const std::uint8_t> bytes) {
    check_bitmap(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        throw PlatformError(std::string("cannot read a bitmap from memory: ") + SDL_GetError());
    }
    const SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1), &SDL_FreeSurface);
    if (!loaded) {
        invalid_bitmap();
    }
    // Colour tables and 8-bit channels directly; other formats through
    // SDL_GetRGB, which widens every channel to full scale (a 5- or 6-bit 31
    // or 63 becomes 255, so white stays white).
    const SDL_Surface& s = *loaded;
    const SDL_PixelFormat* format = s.format;
    // Channels wider than eight bits (10-10-10-2) have a negative loss that
    // SDL_GetRGB looks up outside its tables: a fault, refused here.
    if (format->palette == nullptr &&
        (format->Rloss > 8 || format->Gloss > 8 || format->Bloss > 8)) {
        invalid_bitmap();
    }
    if (format->BytesPerPixel == 1) {
        std::array<Color, 256> table{};
        for (std::uint32_t i = 0; i < table.size(); ++i) {
            table[i] = sdl_colour(format, i);
        }
        return convert(s, [&table](std::uint32_t v) { return table[v & 0xFF]; });
    }
    if (format->palette == nullptr && format->Rloss == 0 && format->Gloss == 0 &&
        format->Bloss == 0) {
        return convert(s, [format](std::uint32_t v) {
            return rgb(static_cast<std::uint8_t>((v & format->Rmask) >> format->Rshift),
                       static_cast<std::uint8_t>((v & format->Gmask) >> format->Gshift),
                       static_cast<std::uint8_t>((v & format->Bmask) >> format->Bshift));
        });
    }
    return convert(s, [format](std::uint32_t v) { return sdl_colour(format, v); });
}

} // namespace sdl_bmp
