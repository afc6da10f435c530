// 8-bit RGB rows in our PNG pieces.
#include "platform/png_encoder.h"

#include "platform/png_chunks.h"

#include <stdexcept>
#include <string>

// Flattens the picture into one run of row bytes, then adds the chunks to the signature in the
// order the PNG format demands: header, image data, end. An empty picture is refused before
// anything is built.
std::vector<std::uint8_t> encode_rgb_png(const PixelBuffer& picture) {
    if (picture.empty()) {
        throw std::invalid_argument("encode_rgb_png: the picture is empty (" +
                                    std::to_string(picture.width()) + " by " +
                                    std::to_string(picture.height()) + ")");
    }
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(picture.height()) * (1 + 3 * picture.width()));
    for (int y = 0; y < picture.height(); ++y) {
        // Filter type 0 opens each row, so a 2 by 2 picture gives 2 * (1 + 6) = 14 raw bytes.
        raw.push_back(0);
        const Color* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            // The casts keep the low eight bits: 0xFF8040 goes out as FF, 80, 40.
            raw.push_back(static_cast<std::uint8_t>(row[x] >> 16));
            raw.push_back(static_cast<std::uint8_t>(row[x] >> 8));
            raw.push_back(static_cast<std::uint8_t>(row[x]));
        }
    }
    PngBytes out = png_signature();
    put_png_chunk(out, "IHDR", png_header(picture.width(), picture.height(), 2));
    put_png_chunk(out, "IDAT", zlib_stored(raw));
    put_png_chunk(out, "IEND", {});
    return out;
}
