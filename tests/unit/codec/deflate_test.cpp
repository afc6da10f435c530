// The PNG encoder's deflate, in each build its own (zlib natively; under
// node, where the wasm tests run, the browser build's): a zlib stream at the
// best level whose Adler-32 is that of exactly the bytes given, and really
// compressed. That the stream inflates back is read by SDL_image natively
// (tests/reference) and by Python's zlib in the web checks.
#include "codec/deflate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t adler32(std::span<const std::uint8_t> data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t v : data) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::uint32_t trailer(const Bytes& z) {
    const std::size_t n = z.size();
    return static_cast<std::uint32_t>(z[n - 4]) << 24 | static_cast<std::uint32_t>(z[n - 3]) << 16 |
           static_cast<std::uint32_t>(z[n - 2]) << 8 | static_cast<std::uint32_t>(z[n - 1]);
}

// Rows as the PNG encoder hands them over: a filter byte, then a ground of
// repeating tiles with a few pixels of its own in every row.
Bytes screenshot_like_rows() {
    constexpr std::size_t Width = std::size_t{745} * 3;
    Bytes raw;
    for (std::size_t y = 0; y < 574; ++y) {
        raw.push_back(static_cast<std::uint8_t>(y % 5));
        for (std::size_t x = 0; x < Width; ++x) {
            raw.push_back(static_cast<std::uint8_t>((x % 120) * 2 + (y % 40) + (x == y ? 77 : 0)));
        }
    }
    return raw;
}

Bytes noise(std::size_t size) {
    Bytes raw(size);
    std::uint32_t state = 2463534242u;
    for (std::uint8_t& v : raw) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        v = static_cast<std::uint8_t>(state >> 24);
    }
    return raw;
}

} // namespace

TEST(ZlibDeflate, BestLevelStreamOfExactlyTheBytesGivenAndCompressed) {
    const Bytes rows = screenshot_like_rows();
    const Bytes flat(200000, 0x5A);
    const Bytes random = noise(70000);
    const Bytes one = {0x42};
    struct Case {
        const char* name;
        std::span<const std::uint8_t> raw;
        bool compressible;
    };
    const Case cases[] = {
        {"nothing", {}, false},
        {"one byte", one, false},
        {"screenshot-like rows", rows, true},
        {"rows from an odd offset in a larger buffer",
         std::span<const std::uint8_t>(rows).subspan(12345, 300001), true},
        {"one value over three stored blocks' worth", flat, true},
        {"noise", random, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(c.raw.size()) + " bytes");
        const Bytes z = zlib_deflate(c.raw);
        ASSERT_GE(z.size(), 8u);
        // Deflate with a 32 KiB window, no preset dictionary, best level.
        EXPECT_EQ(z[0], 0x78);
        EXPECT_EQ(z[1], 0xDA);
        EXPECT_EQ(trailer(z), adler32(c.raw));
        const std::size_t n = c.raw.size();
        // zlib's compressBound: what any level may give at worst.
        EXPECT_LE(z.size(), n + (n >> 12) + (n >> 14) + (n >> 25) + 13);
        if (c.compressible) {
            EXPECT_LT(z.size(), n / 20);
        }
    }
}
