// PNG chunks, CRC-32 and Adler-32 by their definitions.
#include "codec/png_chunks.h"

#include <algorithm>
#include <array>

namespace {

// Builds the parts of a PNG file as byte vectors. put_png_chunk frames data between a length and a
// checksum, both written high byte first by put_png_u32; png_header and zlib_stored return data to
// be framed that way. The constant is the largest length a stored block's 16-bit field holds.
constexpr std::size_t MaxStoredBlock = 65535;

// Built on the first call and kept; entry n is byte n after eight shift steps, so the checksum can
// advance a byte at a time.
const std::array<std::uint32_t, 256>& crc_table() {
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
    return table;
}

} // namespace

PngBytes png_signature() {
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

void put_png_u32(PngBytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void put_png_chunk(PngBytes& out, std::string_view type, const PngBytes& data) {
    put_png_u32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so its start is marked after the
    // length is written.
    const std::size_t type_at = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = type_at; i < out.size(); ++i) {
        crc = crc_table()[(crc ^ out[i]) & 0xFF] ^ (crc >> 8);
    }
    put_png_u32(out, crc ^ 0xFFFFFFFFu);
}

PngBytes png_header(int width, int height, std::uint8_t colour_type) {
    PngBytes header;
    put_png_u32(header, static_cast<std::uint32_t>(width));
    put_png_u32(header, static_cast<std::uint32_t>(height));
    // 8 bits a sample, deflate, no filter method choice, no interlace.
    header.insert(header.end(), {8, colour_type, 0, 0, 0});
    return header;
}

PngBytes zlib_stored(const PngBytes& raw) {
    PngBytes z = {0x78, 0x01};
    std::size_t at = 0;
    // The body runs at least once: empty input still needs one final block, of length 0.
    do {
        const std::size_t n = std::min(MaxStoredBlock, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length again with its bits inverted, as deflate requires: 5 is stored as 05 00 FA
        // FF.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // The sums start at 1 and 0, so a single byte of 1 gives a = 2, b = 2 and the checksum
    // 0x00020002.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put_png_u32(z, (b << 16) | a);
    return z;
}
