// The header of a Windows bitmap (BMP) file read and checked: how its pixels
// are stored and where, or a refusal before any pixel memory is taken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Pictures above this many pixels are refused as invalid.
constexpr std::int64_t MaxBitmapPixels = std::int64_t{1} << 24;

enum class BmpCoding { Indexed, Rle8, Rle4, Direct };

// One colour channel of a direct pixel value: `bits` bits (4, 5, 6 or 8)
// from bit `shift` up.
struct BmpChannel {
    unsigned shift = 0;
    unsigned bits = 8;
};

struct BmpHeader {
    int width = 0;
    int rows = 0;
    bool top_down = false;
    unsigned bits = 0; // 1, 4, 8, 16, 24 or 32 bits per pixel
    BmpCoding coding = BmpCoding::Direct;
    std::size_t pixel_offset = 0;
    // Bytes per stored row of an uncompressed picture, padding included.
    std::size_t stride = 0;

    // The colour table of indexed and RLE pictures. Indices below `colours`
    // (1 to 256) have a colour; as many of them as the depth can address are
    // stored from `table_offset`, `entry_bytes` bytes each (blue, green,
    // red[, unused]). An index at or above `colours` has none.
    std::size_t table_offset = 0;
    unsigned entry_bytes = 4;
    unsigned colours = 0;

    // Where the channels of 16- and 32-bit pixels lie.
    BmpChannel red;
    BmpChannel green;
    BmpChannel blue;
};

// Throws PlatformError "Bitmap ist ungültig" for anything that is no valid
// bitmap header, for a picture the file is too short to hold, and for
// pictures above MaxBitmapPixels.
BmpHeader read_bmp_header(std::span<const std::uint8_t> bytes);
