// PNG encoding: rows filtered by the usual heuristic (the filter whose bytes,
// taken as signed, sum smallest in magnitude), then deflated.
#include "codec/png_encoder.h"

#include "codec/deflate.h"
#include "codec/png_chunks.h"

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// Filters rows as they arrive and compresses them all at the end. PngRows::add tries the five
// filters on each row and appends the best result to raw_; finish deflates raw_ and wraps it in
// chunks. above_ carries the last unfiltered row from one add to the next, so cutting a picture
// into bands does not change the file. encode_png is the case of a single band.
constexpr int BytesPerPixel = 3;

// Picks whichever of left, above and above-left lies nearest to a + b - c. With a = 10, b = 20, c
// = 12 the estimate is 18, the distances are 8, 2 and 6, and 20 is returned. Ties go to a, then b;
// decoders repeat this choice, so the order must stay.
std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return static_cast<std::uint8_t>(a);
    }
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Row `row` filtered by `filter` into `out`, with `above` the unfiltered row
// before it (all zeros for the first).
void filter_row(int filter, const PngBytes& row, const PngBytes& above, PngBytes& out) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        // The first pixel has no left neighbour, and the PNG rules count its bytes as 0.
        const int a = i >= BytesPerPixel ? row[i - BytesPerPixel] : 0;
        const int b = above[i];
        const int c = i >= BytesPerPixel ? above[i - BytesPerPixel] : 0;
        int predicted = 0;
        switch (filter) {
        case 1:
            predicted = a;
            break;
        case 2:
            predicted = b;
            break;
        case 3:
            predicted = (a + b) / 2;
            break;
        case 4:
            predicted = paeth(a, b, c);
            break;
        default:
            break;
        }
        // The difference wraps modulo 256: 5 predicted as 10 is stored as 251, and a decoder
        // adding 10 gets 5 back.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}

// Bytes from 128 up count as negative, so 251 adds 5 rather than 251.
std::uint64_t signed_sum(const PngBytes& filtered) {
    std::uint64_t sum = 0;
    for (std::uint8_t v : filtered) {
        sum += v < 128 ? v : 256 - v;
    }
    return sum;
}

} // namespace

PngRows::PngRows(int width, int height) : width_(width), height_(height) {
    // Checked before the casts below, which would turn a negative size into a huge one.
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("encode_png: the picture is empty (" + std::to_string(width) +
                                    " by " + std::to_string(height) + ")");
    }
    const auto row_bytes = static_cast<std::size_t>(width) * BytesPerPixel;
    raw_.reserve(static_cast<std::size_t>(height) * (1 + row_bytes));
    above_.assign(row_bytes, 0);
}

void PngRows::add(const PixelBuffer& band) {
    // Checked before raw_ or above_ changes, so a refused band leaves the rows so far as they
    // were.
    if (band.width() != width_ || band.height() > height_ - rows_) {
        throw std::invalid_argument("encode_png: a band of " + std::to_string(band.width()) +
                                    " by " + std::to_string(band.height()) +
                                    " does not fit the rows left of " + std::to_string(width_) +
                                    " by " + std::to_string(height_ - rows_));
    }
    const std::size_t row_bytes = above_.size();
    PngBytes row(row_bytes);
    std::array<PngBytes, 5> filtered;
    filtered.fill(PngBytes(row_bytes));
    for (int y = 0; y < band.height(); ++y) {
        const Color* pixels = band.row(y);
        for (int x = 0; x < band.width(); ++x) {
            const auto i = static_cast<std::size_t>(x) * BytesPerPixel;
            row[i] = static_cast<std::uint8_t>(pixels[x] >> 16);
            row[i + 1] = static_cast<std::uint8_t>(pixels[x] >> 8);
            row[i + 2] = static_cast<std::uint8_t>(pixels[x]);
        }
        int best = 0;
        std::uint64_t best_sum = UINT64_MAX;
        for (int f = 0; f < 5; ++f) {
            filter_row(f, row, above_, filtered[static_cast<std::size_t>(f)]);
            const std::uint64_t sum = signed_sum(filtered[static_cast<std::size_t>(f)]);
            // Strictly less, so on a tie the lowest filter number wins; an all-black row under a
            // black row keeps filter 0.
            if (sum < best_sum) {
                best = f;
                best_sum = sum;
            }
        }
        raw_.push_back(static_cast<std::uint8_t>(best));
        const PngBytes& chosen = filtered[static_cast<std::size_t>(best)];
        raw_.insert(raw_.end(), chosen.begin(), chosen.end());
        // The unfiltered row becomes the one above the next. The buffer that row gets in exchange
        // has the same size and is wholly overwritten in the next round.
        above_.swap(row);
    }
    rows_ += band.height();
}

std::vector<std::uint8_t> PngRows::finish() {
    if (rows_ != height_) {
        throw std::invalid_argument("encode_png: " + std::to_string(rows_) + " of " +
                                    std::to_string(height_) + " rows given");
    }
    PngBytes out = png_signature();
    // Colour type 2 is plain RGB, matching the three bytes a pixel that add stores.
    put_png_chunk(out, "IHDR", png_header(width_, height_, 2));
    put_png_chunk(out, "IDAT", zlib_deflate(raw_));
    put_png_chunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> encode_png(const PixelBuffer& picture) {
    PngRows rows(picture.width(), picture.height());
    rows.add(picture);
    return rows.finish();
}
