// Deflate in the browser build: stored blocks, until the page compresses.
#include "codec/deflate.h"

#include "codec/png_chunks.h"

std::vector<std::uint8_t> zlib_deflate(std::span<const std::uint8_t> raw) {
    return zlib_stored(PngBytes(raw.begin(), raw.end()));
}
