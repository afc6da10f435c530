// Deflate through zlib.
#include "codec/deflate.h"

#include "base/platform_error.h"

#include <zlib.h>

#include <string>

std::vector<std::uint8_t> zlib_deflate(std::span<const std::uint8_t> raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    const int status = compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()),
                                 Z_BEST_COMPRESSION);
    if (status != Z_OK) {
        throw PlatformError("cannot compress " + std::to_string(raw.size()) +
                            " bytes of PNG image data: zlib status " + std::to_string(status));
    }
    out.resize(size);
    return out;
}
