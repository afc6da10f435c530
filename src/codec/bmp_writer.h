// Writing pictures as Windows bitmap files: 24 bits per pixel, rows bottom-up
// and padded to four bytes, after a BITMAPINFOHEADER. The art generator
// stores every picture of the game this way.
#pragma once

#include "base/pixel_buffer.h"

#include <cstdint>
#include <vector>

// The whole file as bytes.
std::vector<std::uint8_t> encode_bmp(const PixelBuffer& picture);
