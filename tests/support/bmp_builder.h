// Windows bitmap files built in code for the tests: every header size, bit
// depth and compression the loader meets, with each field open to spoiling.
#pragma once

#include "base/pixel_buffer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bmp {

using Bytes = std::vector<std::uint8_t>;

struct BmpLayout {
    std::uint32_t header_size = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t colours_used = 0;
    // Bit-field masks: after a 40-byte header, inside larger ones.
    std::vector<std::uint32_t> masks;
    // 0x00RRGGBB entries, three bytes each after a 12-byte header, else four.
    std::vector<Color> palette;
    // The pixel data as the file stores it.
    Bytes pixels;
    // Default: right after the header, masks and palette.
    std::optional<std::uint32_t> pixel_offset;
};

inline void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

inline Bytes build(const BmpLayout& s) {
    Bytes header;
    put32(header, s.header_size);
    if (s.header_size == 12) {
        put16(header, static_cast<std::uint32_t>(s.width));
        put16(header, static_cast<std::uint32_t>(s.height));
        put16(header, 1);
        put16(header, s.bits);
    } else {
        put32(header, static_cast<std::uint32_t>(s.width));
        put32(header, static_cast<std::uint32_t>(s.height));
        put16(header, 1);
        put16(header, s.bits);
        put32(header, s.compression);
        put32(header, 0);
        put32(header, 2835);
        put32(header, 2835);
        put32(header, s.colours_used);
        put32(header, 0);
        if (s.header_size > 40) {
            for (std::uint32_t m : s.masks) {
                put32(header, m);
            }
        }
        header.resize(s.header_size, 0);
        if (s.header_size == 40) {
            for (std::uint32_t m : s.masks) {
                put32(header, m);
            }
        }
    }
    for (Color c : s.palette) {
        header.push_back(static_cast<std::uint8_t>(c));
        header.push_back(static_cast<std::uint8_t>(c >> 8));
        header.push_back(static_cast<std::uint8_t>(c >> 16));
        if (s.header_size != 12) {
            header.push_back(0);
        }
    }
    const std::uint32_t offset =
        s.pixel_offset.value_or(static_cast<std::uint32_t>(14 + header.size()));
    Bytes file{'B', 'M'};
    put32(file, static_cast<std::uint32_t>(14 + header.size() + s.pixels.size()));
    put32(file, 0);
    put32(file, offset);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), s.pixels.begin(), s.pixels.end());
    return file;
}

// Rows given top row first, each value a palette index (1, 4, 8 bits), the
// raw 16-bit word, 0x00RRGGBB (24 bits) or the raw 32-bit word; packed as
// the file stores them, rows padded to four bytes, bottom row first unless
// top-down.
inline Bytes pack_rows(const std::vector<std::vector<std::uint32_t>>& rows, unsigned bits,
                       bool top_down = false) {
    Bytes out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::uint32_t>& row = rows[top_down ? i : rows.size() - 1 - i];
        Bytes packed;
        if (bits < 8) {
            packed.assign((row.size() * bits + 7) / 8, 0);
            for (std::size_t x = 0; x < row.size(); ++x) {
                const std::size_t bit = x * bits;
                packed[bit / 8] |= static_cast<std::uint8_t>(row[x] << (8 - bits - bit % 8));
            }
        } else {
            for (std::uint32_t v : row) {
                for (unsigned b = 0; b < bits; b += 8) {
                    packed.push_back(static_cast<std::uint8_t>(v >> b));
                }
            }
        }
        packed.resize((packed.size() + 3) / 4 * 4, 0);
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

// A plain 24-bit bottom-up file of the picture.
inline Bytes bmp24(const PixelBuffer& p) {
    std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(p.height()));
    for (int y = 0; y < p.height(); ++y) {
        rows[static_cast<std::size_t>(y)].assign(p.row(y), p.row(y) + p.width());
    }
    BmpLayout s;
    s.width = p.width();
    s.height = p.height();
    s.pixels = pack_rows(rows, 24);
    return build(s);
}

inline std::string as_string(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

} // namespace bmp
