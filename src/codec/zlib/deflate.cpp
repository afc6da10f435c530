// Deflate through zlib, the output growing as zlib writes it: a worst-case
// buffer the size of the input would be memory taken for nothing.
#include "codec/deflate.h"

#include "base/platform_error.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace {

// The output grows by at least this much at a time.
constexpr std::size_t OutputStep = 1 << 16;

PlatformError failed(std::size_t raw_size, int status) {
    return PlatformError("cannot compress " + std::to_string(raw_size) +
                         " bytes of PNG image data: zlib status " + std::to_string(status));
}

} // namespace

std::vector<std::uint8_t> zlib_deflate(std::span<const std::uint8_t> raw) {
    z_stream z{};
    if (const int status = deflateInit(&z, Z_BEST_COMPRESSION); status != Z_OK) {
        throw failed(raw.size(), status);
    }
    std::vector<std::uint8_t> out;
    std::size_t left = raw.size();
    const std::uint8_t* next = raw.data();
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // zlib counts in 32 bits: the input goes in in parts it can count.
        if (z.avail_in == 0 && left > 0) {
            const std::size_t part = std::min<std::size_t>(left, 1u << 30);
            z.next_in = const_cast<Bytef*>(next);
            z.avail_in = static_cast<uInt>(part);
            next += part;
            left -= part;
        }
        const std::size_t used = out.size();
        out.resize(used + std::max(OutputStep, used / 4));
        z.next_out = out.data() + used;
        z.avail_out = static_cast<uInt>(out.size() - used);
        status = deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
        out.resize(out.size() - z.avail_out);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            deflateEnd(&z);
            throw failed(raw.size(), status);
        }
    }
    deflateEnd(&z);
    return out;
}
