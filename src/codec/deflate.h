// Deflate compression in a zlib stream, as PNG image data takes it. Natively
// zlib itself (codec/zlib/); a backend without zlib brings its own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// `raw` compressed at zlib's best level. Throws PlatformError when the
// compressor fails.
std::vector<std::uint8_t> zlib_deflate(std::span<const std::uint8_t> raw);
