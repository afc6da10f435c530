// The colour table and the index rows, in the game's PNG pieces.
#include "png_writer.h"

#include "codec/png_chunks.h"
#include "raster.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace artgen {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::uint8_t> encode_indexed_png(const PixelBuffer& picture) {
    // Colours numbered in the order they first appear, the key colour first.
    std::map<Color, std::uint8_t> index{{Key, 0}};
    Bytes palette = {0xFF, 0xFF, 0xFF};
    Bytes rows;
    for (int y = 0; y < picture.height(); ++y) {
        rows.push_back(0); // no filter
        for (int x = 0; x < picture.width(); ++x) {
            const Color c = picture.pixel(x, y);
            auto it = index.find(c);
            if (it == index.end()) {
                if (index.size() == 256) {
                    throw std::invalid_argument("a picture for PNG has more than 256 colours");
                }
                it = index.emplace(c, static_cast<std::uint8_t>(index.size())).first;
                palette.push_back(static_cast<std::uint8_t>(c >> 16));
                palette.push_back(static_cast<std::uint8_t>(c >> 8));
                palette.push_back(static_cast<std::uint8_t>(c));
            }
            rows.push_back(it->second);
        }
    }

    Bytes out = png_signature();
    put_png_chunk(out, "IHDR", png_header(picture.width(), picture.height(), 3));
    put_png_chunk(out, "PLTE", palette);
    put_png_chunk(out, "tRNS", Bytes{0}); // index 0, the key colour, is fully transparent
    put_png_chunk(out, "IDAT", zlib_stored(rows));
    put_png_chunk(out, "IEND", {});
    return out;
}

} // namespace artgen
