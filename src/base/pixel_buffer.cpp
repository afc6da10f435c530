// PixelBuffer: allocation, checked pixel access and clipped fills.
#include "base/pixel_buffer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// Allocates the pixels as one row-major block and guards access to it: single pixels are checked
// and throw, rectangles are clipped.
PixelBuffer::PixelBuffer(int width, int height, Color fill) : width_(width), height_(height) {
    // Dividing the limit avoids an int overflow in width * height: at height 1024 the widest
    // buffer allowed is 262144. A zero height skips the limit, as no pixels are stored.
    if (width < 0 || height < 0 || (height > 0 && width > (1 << 28) / std::max(height, 1))) {
        throw std::invalid_argument("pixel buffer size " + std::to_string(width) + " x " +
                                    std::to_string(height) + " is invalid");
    }
    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
}

static void check(const PixelBuffer& b, int x, int y) {
    if (x < 0 || y < 0 || x >= b.width() || y >= b.height()) {
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the " + std::to_string(b.width()) + " x " +
                                std::to_string(b.height()) + " buffer");
    }
}

Color PixelBuffer::pixel(int x, int y) const {
    check(*this, x, y);
    return row(y)[x];
}

void PixelBuffer::set_pixel(int x, int y, Color c) {
    check(*this, x, y);
    row(y)[x] = c;
}

void PixelBuffer::fill_rect(long long x0, long long y0, long long x1, long long y1, Color c) {
    // Clipping happens in long long, so the later casts to int cannot lose anything.
    x0 = std::max(x0, 0LL);
    y0 = std::max(y0, 0LL);
    x1 = std::min(x1, static_cast<long long>(width_));
    y1 = std::min(y1, static_cast<long long>(height_));
    // An empty or reversed x range must stop here, as std::fill needs ordered ends; such a y range
    // just runs no loop.
    if (x0 >= x1) {
        return;
    }
    for (long long y = y0; y < y1; ++y) {
        std::fill(row(static_cast<int>(y)) + x0, row(static_cast<int>(y)) + x1, c);
    }
}
