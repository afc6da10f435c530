// BMP pixel decoding after the header checks. Colours come out as the game
// has always shown them: channels narrower than eight bits are widened to
// full scale (a 5-bit 31 becomes 255), alpha and the unused byte of colour
// table entries are ignored, and an index beyond a short colour table is
// refused in uncompressed pictures and black in RLE ones.
#include "codec/bmp_decoder.h"

#include "base/platform_error.h"
#include "base/wrap.h"

#include <algorithm>
#include <array>

namespace {

[[noreturn]] void invalid_bitmap() {
    throw PlatformError("Bitmap ist ungültig");
}

using ColourTable = std::array<Color, 256>;

// Entries past the stored ones are black.
ColourTable colour_table(std::span<const std::uint8_t> bytes, const BmpHeader& h) {
    ColourTable table{};
    const unsigned stored = std::min(h.colours, 1U << h.bits);
    for (unsigned i = 0; i < stored; ++i) {
        const std::uint8_t* entry = bytes.data() + h.table_offset + std::size_t{i} * h.entry_bytes;
        table[i] = rgb(entry[2], entry[1], entry[0]);
    }
    return table;
}

// Picture row of the `i`th stored row.
int picture_row(const BmpHeader& h, int i) {
    return h.top_down ? i : h.rows - 1 - i;
}

const std::uint8_t* stored_row(std::span<const std::uint8_t> bytes, const BmpHeader& h, int i) {
    return bytes.data() + h.pixel_offset + static_cast<std::size_t>(i) * h.stride;
}

PixelBuffer decode_indexed(std::span<const std::uint8_t> bytes, const BmpHeader& h,
                           const ColourTable& table) {
    PixelBuffer picture(h.width, h.rows);
    const unsigned per_byte = 8 / h.bits;
    const unsigned index_mask = (1U << h.bits) - 1;
    for (int i = 0; i < h.rows; ++i) {
        const std::uint8_t* source = stored_row(bytes, h, i);
        Color* row = picture.row(picture_row(h, i));
        for (int x = 0; x < h.width; ++x) {
            const auto at = static_cast<unsigned>(x);
            const unsigned shift = 8 - h.bits * (at % per_byte + 1);
            const unsigned index = (source[at / per_byte] >> shift) & index_mask;
            if (index >= h.colours) {
                invalid_bitmap();
            }
            row[x] = table[index];
        }
    }
    return picture;
}

// A channel's value widened to eight bits, rounding down.
std::uint8_t channel_value(std::uint32_t pixel, BmpChannel c) {
    const std::uint32_t top = (1U << c.bits) - 1;
    const std::uint32_t v = (pixel >> c.shift) & top;
    return static_cast<std::uint8_t>(v * 255 / top);
}

PixelBuffer decode_direct(std::span<const std::uint8_t> bytes, const BmpHeader& h) {
    PixelBuffer picture(h.width, h.rows);
    for (int i = 0; i < h.rows; ++i) {
        const std::uint8_t* p = stored_row(bytes, h, i);
        Color* row = picture.row(picture_row(h, i));
        if (h.bits == 24) {
            for (int x = 0; x < h.width; ++x, p += 3) {
                row[x] = rgb(p[2], p[1], p[0]);
            }
            continue;
        }
        const unsigned bytes_per_pixel = h.bits / 8;
        for (int x = 0; x < h.width; ++x, p += bytes_per_pixel) {
            std::uint32_t v = 0;
            for (unsigned b = 0; b < bytes_per_pixel; ++b) {
                v |= static_cast<std::uint32_t>(p[b]) << (8 * b);
            }
            row[x] =
                rgb(channel_value(v, h.red), channel_value(v, h.green), channel_value(v, h.blue));
        }
    }
    return picture;
}

// RLE pixels are placed as in a top-down store of 8-bit rows padded to four
// bytes, starting at the bottom row: a run past a row's end goes on into
// the padding and then the row below, line ends and deltas move up, and
// whatever falls outside the store is dropped. The column counter wraps
// like a 32-bit integer, as does a delta's row count times the row size.
class RleCanvas {
  public:
    RleCanvas(const BmpHeader& h, const ColourTable& table)
        : table_(table), picture_(h.width, h.rows, table[0]),
          pitch_((std::int64_t{h.width} + 3) / 4 * 4), store_(pitch_ * h.rows),
          line_(store_ - pitch_) {}

    void put(unsigned index) {
        const std::int64_t at = line_ + column_;
        column_ = wrap::add(column_, 1);
        if (at < 0 || at >= store_) {
            return;
        }
        const std::int64_t x = at % pitch_;
        if (x < picture_.width()) {
            picture_.row(static_cast<int>(at / pitch_))[x] = table_[index];
        }
    }
    void end_line() {
        column_ = 0;
        line_ -= pitch_;
    }
    void delta(unsigned right, unsigned up) {
        column_ = wrap::add(column_, static_cast<std::int32_t>(right));
        line_ -= wrap::mul(static_cast<std::int32_t>(up), static_cast<std::int32_t>(pitch_));
    }
    PixelBuffer take() { return std::move(picture_); }

  private:
    const ColourTable& table_;
    PixelBuffer picture_;
    std::int64_t pitch_;
    std::int64_t store_;
    std::int64_t line_;
    std::int32_t column_ = 0;
};

// The stream must close with an end-of-bitmap code before the file ends.
PixelBuffer decode_rle(std::span<const std::uint8_t> bytes, const BmpHeader& h,
                       const ColourTable& table) {
    RleCanvas canvas(h, table);
    std::size_t at = h.pixel_offset;
    const auto next = [&]() -> unsigned {
        if (at >= bytes.size()) {
            invalid_bitmap();
        }
        return bytes[at++];
    };
    const bool rle8 = h.coding == BmpCoding::Rle8;
    for (;;) {
        const unsigned count = next();
        if (count != 0) {
            // A run: one index, or two alternating ones in RLE4.
            const unsigned pair = next();
            for (unsigned i = 0; i < count; ++i) {
                canvas.put(rle8 ? pair : (i % 2 == 0 ? pair >> 4 : pair & 0x0F));
            }
            continue;
        }
        const unsigned code = next();
        if (code == 0) {
            canvas.end_line();
        } else if (code == 1) {
            return canvas.take();
        } else if (code == 2) {
            const unsigned right = next();
            canvas.delta(right, next());
        } else {
            // `code` indices as they stand, padded to a 16-bit word.
            unsigned pair = 0;
            for (unsigned i = 0; i < code; ++i) {
                if (rle8) {
                    canvas.put(next());
                } else {
                    pair = i % 2 == 0 ? next() : pair;
                    canvas.put(i % 2 == 0 ? pair >> 4 : pair & 0x0F);
                }
            }
            const unsigned stored_bytes = rle8 ? code : (code + 1) / 2;
            if (stored_bytes % 2 != 0) {
                next();
            }
        }
    }
}

} // namespace

PixelBuffer decode_bmp(std::span<const std::uint8_t> bytes) {
    return decode_bmp(bytes, read_bmp_header(bytes));
}

PixelBuffer decode_bmp(std::span<const std::uint8_t> bytes, const BmpHeader& h) {
    switch (h.coding) {
    case BmpCoding::Indexed:
        return decode_indexed(bytes, h, colour_table(bytes, h));
    case BmpCoding::Rle8:
    case BmpCoding::Rle4:
        return decode_rle(bytes, h, colour_table(bytes, h));
    case BmpCoding::Direct:
        break;
    }
    return decode_direct(bytes, h);
}
