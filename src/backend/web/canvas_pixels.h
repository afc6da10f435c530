// The back surface's pixels (0x00RRGGBB) as a canvas takes them: bytes R,
// G, B and A = 255 in memory order.
#pragma once

#include "base/pixel_buffer.h"

#include <cstdint>
#include <vector>

// Resizes `out` to the picture's pixel count and fills it.
void to_canvas_pixels(const PixelBuffer& picture, std::vector<std::uint32_t>& out);

// The same size and the same pixels; SIMD, since the page asks it of every
// frame.
bool same_pixels(const PixelBuffer& a, const PixelBuffer& b);
