// One pass over the pixels, four at a time with SIMD, written out because
// the size-built wasm vectorises no loop by itself (fourteen times slower
// without). wasm is little-endian, so the word 0xAABBGGRR is the bytes R, G,
// B, A.
#include "backend/web/canvas_pixels.h"

#include <wasm_simd128.h>

void to_canvas_pixels(const PixelBuffer& picture, std::vector<std::uint32_t>& out) {
    const std::vector<Color>& in = picture.pixels();
    out.resize(in.size());
    const Color* from = in.data();
    std::uint32_t* to = out.data();
    const std::size_t n = in.size();
    const v128_t alpha = wasm_u32x4_splat(0xFF000000u);
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const v128_t bgrx = wasm_v128_load(from + i);
        const v128_t rgbx =
            wasm_i8x16_shuffle(bgrx, bgrx, 2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
        wasm_v128_store(to + i, wasm_v128_or(rgbx, alpha));
    }
    for (; i < n; ++i) {
        const Color c = from[i];
        to[i] = 0xFF000000u | ((c >> 16) & 0xFFu) | (c & 0xFF00u) | ((c & 0xFFu) << 16);
    }
}

bool same_pixels(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return false;
    }
    const Color* x = a.pixels().data();
    const Color* y = b.pixels().data();
    const std::size_t n = a.pixels().size();
    // Sixteen pixels a step, written out (the size-built wasm unrolls no
    // loop), their differences gathered before one test: two thirds of the
    // time of a test per four pixels. The page compares on every frame, and
    // most frames show the picture already shown.
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const v128_t d0 = wasm_v128_xor(wasm_v128_load(x + i), wasm_v128_load(y + i));
        const v128_t d1 = wasm_v128_xor(wasm_v128_load(x + i + 4), wasm_v128_load(y + i + 4));
        const v128_t d2 = wasm_v128_xor(wasm_v128_load(x + i + 8), wasm_v128_load(y + i + 8));
        const v128_t d3 = wasm_v128_xor(wasm_v128_load(x + i + 12), wasm_v128_load(y + i + 12));
        if (wasm_v128_any_true(wasm_v128_or(wasm_v128_or(d0, d1), wasm_v128_or(d2, d3)))) {
            return false;
        }
    }
    for (; i < n; ++i) {
        if (x[i] != y[i]) {
            return false;
        }
    }
    return true;
}
