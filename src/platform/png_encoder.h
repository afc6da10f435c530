// PNG files made by our own encoder: 8-bit RGB, unfiltered rows in stored
// (uncompressed) deflate blocks. Every reader takes them, and making one
// needs no library, so the browser build writes the same files.
#pragma once

#include "platform/pixel_buffer.h"

#include <cstdint>
#include <vector>

// The whole file as bytes. Throws std::invalid_argument for an empty picture.
std::vector<std::uint8_t> encode_rgb_png(const PixelBuffer& picture);
