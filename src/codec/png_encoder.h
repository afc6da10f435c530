// The screenshot encoder, the same in every build: 8-bit RGB, each row
// filtered by the PNG rule that suits it best, compressed by deflate.
#pragma once

#include "base/pixel_buffer.h"

#include <cstdint>
#include <vector>

// The whole file as bytes. Throws std::invalid_argument for an empty
// picture and PlatformError when compressing fails.
std::vector<std::uint8_t> encode_png(const PixelBuffer& picture);
