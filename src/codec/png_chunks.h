// The pieces every PNG file of ours is built from: the signature, chunks with
// their CRC-32, and image data as a zlib stream of stored (uncompressed)
// deflate blocks, so the bytes depend on nothing but the pixels.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

using PngBytes = std::vector<std::uint8_t>;

// The eight signature bytes every PNG file starts with.
PngBytes png_signature();
void put_png_u32(PngBytes& out, std::uint32_t value);
// Appends one chunk: its length, `type` (four letters), `data` and CRC-32.
void put_png_chunk(PngBytes& out, std::string_view type, const PngBytes& data);
// The IHDR chunk's data for an 8-bit, non-interlaced picture of `colour_type`.
PngBytes png_header(int width, int height, std::uint8_t colour_type);
// `raw` (filter byte and pixels of each row) as zlib data with its Adler-32.
PngBytes zlib_stored(const PngBytes& raw);
