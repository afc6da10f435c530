// 24-bit BMP encoding: 14-byte file header, 40-byte info header, then the
// pixel rows from the bottom up in blue, green, red order.
#include "codec/bmp_writer.h"

namespace {

// Turns a picture into a whole file in one pass. encode_bmp works out the sizes first, because the
// headers that state them come before the pixels, then appends everything in file order through
// put16 and put32, which write the low byte first.
constexpr std::uint32_t HeadersSize = 14 + 40;
// 72 dots per inch, the usual value of paint programs.
constexpr std::uint32_t PixelsPerMetre = 2835;

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

} // namespace

std::vector<std::uint8_t> encode_bmp(const PixelBuffer& picture) {
    const auto width = static_cast<std::uint32_t>(picture.width());
    const auto height = static_cast<std::uint32_t>(picture.height());
    // Rounds up to a multiple of four: 3 pixels take 9 bytes and a row of 12, 4 pixels take 12 and
    // no padding.
    const std::uint32_t row_bytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t image_bytes = row_bytes * height;

    std::vector<std::uint8_t> out;
    out.reserve(HeadersSize + image_bytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, HeadersSize + image_bytes);
    put32(out, 0);
    put32(out, HeadersSize);

    put32(out, 40);
    put32(out, width);
    // A positive height means rows stored from the bottom up, so it must agree with the loop
    // below.
    put32(out, height);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, image_bytes);
    put32(out, PixelsPerMetre);
    put32(out, PixelsPerMetre);
    put32(out, 0);
    put32(out, 0);

    for (int y = picture.height() - 1; y >= 0; --y) {
        const Color* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            // Red lies in bits 16 to 23 of a Color, so low byte first gives blue, green, red.
            out.push_back(static_cast<std::uint8_t>(row[x] & 0xFF));
            out.push_back(static_cast<std::uint8_t>((row[x] >> 8) & 0xFF));
            out.push_back(static_cast<std::uint8_t>((row[x] >> 16) & 0xFF));
        }
        for (std::uint32_t pad = width * 3; pad < row_bytes; ++pad) {
            out.push_back(0);
        }
    }
    return out;
}
