// Writing pictures as PNG with the key colour transparent: an indexed image
// (up to 256 colours) in uncompressed deflate blocks, so the bytes depend on
// nothing but the pixels. The icons are stored this way.
#pragma once

#include "base/pixel_buffer.h"

#include <cstdint>
#include <vector>

namespace artgen {

// The whole file as bytes. Throws std::invalid_argument for a picture of
// more than 256 colours.
std::vector<std::uint8_t> encode_indexed_png(const PixelBuffer& picture);

} // namespace artgen
