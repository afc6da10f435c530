// Encoding a picture as PNG (screenshots); the file is written by the caller.
#pragma once

#include "platform/pixel_buffer.h"

#include <cstdint>
#include <vector>

// The PNG file's bytes. Throws PlatformError when encoding fails.
std::vector<std::uint8_t> encode_png(const PixelBuffer& picture);
