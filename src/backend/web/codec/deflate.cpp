// Deflate in the browser build, from the JavaScript around the program:
// Module.towngameDeflate, which is pako in the page (page/page.js) and
// node's own zlib under node (page/node_pre.js), both at zlib's best level.
// Both are synchronous, so the PNG file is whole when the encoder returns.
#include "codec/deflate.h"

#include "base/platform_error.h"

#include <emscripten/emscripten.h>

#include <string>

namespace {

// clang-format off
// Compresses `size` bytes at `raw` and keeps the zlib stream for take_kept;
// returns 1, or 0 with the reason (UTF-8) kept instead.
EM_JS(int, start_deflate, (const std::uint8_t* raw, std::size_t size), {
    const from = raw >>> 0;
    try {
        if (typeof Module.towngameDeflate !== 'function') {
            throw new Error('this program has no deflate (Module.towngameDeflate is not set)');
        }
        Module.towngameDeflated = Module.towngameDeflate(HEAPU8.subarray(from, from + (size >>> 0)));
        return 1;
    } catch (e) {
        Module.towngameDeflated = new TextEncoder().encode(String(e && e.message ? e.message : e));
        return 0;
    }
});

EM_JS(std::size_t, kept_size, (void), { return Module.towngameDeflated.length; });

// Copies what start_deflate kept to `out` (kept_size bytes), then lets it go.
EM_JS(void, take_kept, (std::uint8_t* out), {
    HEAPU8.set(Module.towngameDeflated, out >>> 0);
    Module.towngameDeflated = null;
});
// clang-format on

std::vector<std::uint8_t> take_kept_bytes() {
    std::vector<std::uint8_t> out(kept_size());
    take_kept(out.data());
    return out;
}

} // namespace

std::vector<std::uint8_t> zlib_deflate(std::span<const std::uint8_t> raw) {
    const bool done = start_deflate(raw.data(), raw.size()) != 0;
    std::vector<std::uint8_t> kept = take_kept_bytes();
    if (!done) {
        throw PlatformError("cannot compress " + std::to_string(raw.size()) +
                            " bytes of PNG image data: " + std::string(kept.begin(), kept.end()));
    }
    return kept;
}
