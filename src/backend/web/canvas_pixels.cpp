// One pass over the pixels; wasm is little-endian, so the word 0xAABBGGRR
// is the bytes R, G, B, A.
#include "backend/web/canvas_pixels.h"

void to_canvas_pixels(const PixelBuffer& picture, std::vector<std::uint32_t>& out) {
    const std::vector<Color>& in = picture.pixels();
    out.resize(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Color c = in[i];
        out[i] = 0xFF000000u | ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16);
    }
}
