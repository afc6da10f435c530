// Decoding a whole Windows bitmap (BMP) file held in memory: 1, 4, 8, 16, 24
// and 32 bits per pixel, RLE4 and RLE8, bit-field masks, bottom-up and
// top-down rows, every header size from 12 to 124 bytes. Plain C++ without
// a device library, so that every build decodes every picture alike.
#pragma once

#include "base/pixel_buffer.h"
#include "codec/bmp_header.h"

#include <cstdint>
#include <span>

// The picture as 0x00RRGGBB pixels. Throws PlatformError "Bitmap ist
// ungültig" for anything that is no valid bitmap.
PixelBuffer decode_bmp(std::span<const std::uint8_t> bytes);
// The same for a file whose header `read_bmp_header` has already read.
PixelBuffer decode_bmp(std::span<const std::uint8_t> bytes, const BmpHeader& h);
