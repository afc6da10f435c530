// PNG chunks, the colour table, CRC-32 and Adler-32 by their definitions.
#include "png_writer.h"

#include "raster.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const Bytes& data, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i) {
        c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(const Bytes& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

void chunk(Bytes& out, const char (&type)[5], const Bytes& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    put32(out, crc32(out, start));
}

// A zlib stream of stored deflate blocks (each at most 65,535 bytes).
Bytes zlib_stored(const Bytes& raw) {
    Bytes out = {0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(n & 0xFF));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(~n & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~n >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    put32(out, adler32(raw));
    return out;
}

} // namespace

std::vector<std::uint8_t> encode_png(const PixelBuffer& picture) {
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

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(picture.width()));
    put32(header, static_cast<std::uint32_t>(picture.height()));
    header.insert(header.end(), {8, 3, 0, 0, 0}); // 8-bit indices, deflate, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "PLTE", palette);
    chunk(out, "tRNS", Bytes{0}); // index 0, the key colour, is fully transparent
    chunk(out, "IDAT", zlib_stored(rows));
    chunk(out, "IEND", {});
    return out;
}
