// PNG encoding in the browser build: our own encoder (platform/png_encoder),
// which needs no library.
#include "platform/png_file.h"

#include "platform/png_encoder.h"

std::vector<std::uint8_t> encode_png(const PixelBuffer& picture) {
    return encode_rgb_png(picture);
}
