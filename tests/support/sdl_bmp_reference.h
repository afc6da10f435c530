// SDL's own BMP loader (SDL_LoadBMP_RW) as the reference for the game's
// decoder, and the short list of files the game refuses on purpose although
// SDL loads them. The game had SDL's loader before its own.
#pragma once

#include "base/pixel_buffer.h"
#include "codec/bmp_header.h"

#include <SDL.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace sdl_bmp {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// SDL's surface of the file, or null with SDL_GetError() saying why not.
inline SurfacePtr load(std::span<const std::uint8_t> bytes) {
    return {SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1),
            &SDL_FreeSurface};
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

// The surface as 0x00RRGGBB pixels through SDL_GetRGB, which gives a colour
// table's entries and widens narrow channels to full scale (a 5-bit 31
// becomes 255). Channels wider than eight bits have a negative loss that
// SDL_GetRGB would look up outside its tables; the list below keeps such
// files away from here.
inline PixelBuffer pixels(const SDL_Surface& s) {
    const SDL_PixelFormat* format = s.format;
    if (format->palette == nullptr &&
        (format->Rloss > 8 || format->Gloss > 8 || format->Bloss > 8)) {
        throw std::logic_error("SDL's surface has channels wider than eight bits");
    }
    const int bytes_per_pixel = format->BytesPerPixel;
    PixelBuffer picture(s.w, s.h);
    for (int y = 0; y < s.h; ++y) {
        const auto* source =
            static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
        Color* row = picture.row(y);
        for (int x = 0; x < s.w; ++x, source += bytes_per_pixel) {
            std::uint8_t r = 0;
            std::uint8_t g = 0;
            std::uint8_t b = 0;
            SDL_GetRGB(raw_pixel(source, bytes_per_pixel), format, &r, &g, &b);
            row[x] = rgb(r, g, b);
        }
    }
    return picture;
}

// The header fields the list names, 0 where the file is too short to hold
// them.
struct Header {
    std::uint64_t file_size = 0;
    std::uint32_t pixel_offset = 0;
    std::uint32_t size = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    unsigned bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t colours_used = 0;
    std::array<std::uint32_t, 3> masks{};

    explicit Header(std::span<const std::uint8_t> bytes) : file_size(bytes.size()) {
        const auto field = [bytes](std::size_t at, std::size_t length) {
            std::uint32_t v = 0;
            for (std::size_t i = 0; i < length && at + i < bytes.size(); ++i) {
                v |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
            }
            return v;
        };
        pixel_offset = field(10, 4);
        size = field(14, 4);
        if (size == 12) {
            width = field(18, 2);
            height = field(20, 2);
            bits = field(24, 2);
            return;
        }
        width = static_cast<std::int32_t>(field(18, 4));
        height = static_cast<std::int32_t>(field(22, 4));
        bits = field(28, 2);
        compression = field(30, 4);
        colours_used = field(46, 4);
        masks = {field(54, 4), field(58, 4), field(62, 4)};
    }

    bool rle() const { return compression == 1 || compression == 2; }
    bool bit_fields() const { return compression == 3; }
    std::uint64_t rows() const { return static_cast<std::uint64_t>(height < 0 ? -height : height); }
    // The end of the headers and of the masks after a plain 40-byte header.
    std::uint64_t headers_end() const {
        return 14 + std::uint64_t{size} + (bit_fields() && size == 40 ? 12 : 0);
    }
    // The end of the colour table of a picture of up to 8 bits, which
    // follows the headers.
    std::uint64_t table_end() const {
        if (bits > 8) {
            return headers_end();
        }
        const std::uint64_t colours = colours_used != 0 ? colours_used : 1U << bits;
        return headers_end() + colours * (size == 12 ? 3 : 4);
    }
};

// What the game refuses on purpose where SDL loads a picture, each with a
// file SDL loads in the decoder's tests. SDL is not asked about these
// files: for the first it would take the memory.
struct Departure {
    const char* what;
    bool (*applies)(const Header&);
};

inline constexpr Departure Departures[] = {
    {"more pixels than the game's budget",
     [](const Header& h) {
         return h.width > 0 && static_cast<std::uint64_t>(h.width) * h.rows() >
                                   static_cast<std::uint64_t>(MaxBitmapPixels);
     }},
    {"a header size the game does not know (SDL takes any from 40 bytes on)",
     [](const Header& h) {
         return h.size != 12 && h.size != 40 && h.size != 52 && h.size != 56 && h.size != 108 &&
                h.size != 124;
     }},
    {"a bit depth the game does not know: 2, or 16 and 32 with a 12-byte header",
     [](const Header& h) {
         const bool known = h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 24 ||
                            ((h.bits == 16 || h.bits == 32) && h.size != 12);
         return !known;
     }},
    {"a compression the game does not know or that does not fit the depth (SDL reads the "
     "rows as they stand)",
     [](const Header& h) {
         const bool fits = h.compression == 0 || (h.compression == 1 && h.bits == 8) ||
                           (h.compression == 2 && h.bits == 4) ||
                           (h.compression == 3 && (h.bits == 16 || h.bits == 32));
         return !fits;
     }},
    {"compressed rows stored top-down", [](const Header& h) { return h.rle() && h.height < 0; }},
    {"more colours than the depth can address",
     [](const Header& h) { return h.bits <= 8 && h.colours_used > (1U << h.bits); }},
    {"a colour table past the end of the file",
     [](const Header& h) { return h.bits <= 8 && h.file_size < h.table_end(); }},
    {"pixels that start inside the headers",
     [](const Header& h) { return h.pixel_offset < h.headers_end(); }},
    {"the last row's padding cut off at 1 and 4 bits (SDL reads their rows byte by byte)",
     [](const Header& h) {
         if (h.bits >= 8 || h.rle() || h.width <= 0 || h.rows() == 0 ||
             h.pixel_offset >= h.file_size) {
             return false;
         }
         const auto width = static_cast<std::uint64_t>(h.width);
         const std::uint64_t stride = (width * h.bits + 31) / 32 * 4;
         const std::uint64_t stored = h.file_size - h.pixel_offset;
         return stored < stride * h.rows() &&
                stored >= stride * (h.rows() - 1) + (width * h.bits + 7) / 8;
     }},
    {"a bit-field mask of zero (SDL takes its default layout instead)",
     [](const Header& h) {
         return h.bit_fields() && (h.masks[0] == 0 || h.masks[1] == 0 || h.masks[2] == 0);
     }},
    {"a bit-field channel wider than eight bits (10-10-10-2): no 8-bit colour",
     [](const Header& h) {
         return h.bit_fields() && (std::popcount(h.masks[0]) > 8 || std::popcount(h.masks[1]) > 8 ||
                                   std::popcount(h.masks[2]) > 8);
     }},
};

// The first departure the file makes, or none.
inline const Departure* departure(std::span<const std::uint8_t> bytes) {
    const Header h(bytes);
    for (const Departure& d : Departures) {
        if (d.applies(h)) {
            return &d;
        }
    }
    return nullptr;
}

// What the game's decoder must make of a file: SDL's pixels, or a refusal
// with SDL's reason or the departure's.
struct Verdict {
    std::optional<PixelBuffer> picture;
    std::string refusal;
};

inline Verdict reference(std::span<const std::uint8_t> bytes) {
    if (const Departure* d = departure(bytes)) {
        return {std::nullopt, std::string("the game refuses on purpose: ") + d->what};
    }
    const SurfacePtr loaded = load(bytes);
    if (!loaded) {
        return {std::nullopt, std::string("SDL refuses it: ") + SDL_GetError()};
    }
    return {pixels(*loaded), ""};
}

} // namespace sdl_bmp
