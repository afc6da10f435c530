// Any bytes as a BMP file: decoding either refuses it with the platform's
// error or gives a picture that an image item can take, initialize and draw
// clipped at the surface's edges.
#include "platform/bmp_decoder.h"
#include "platform/image_list.h"
#include "platform/platform_error.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PixelBuffer picture;
    try {
        picture = decode_bmp(std::span<const std::uint8_t>(data, size));
    } catch (const PlatformError&) {
        return 0;
    }
    if (picture.width() < 0 || picture.height() < 0 ||
        static_cast<std::int64_t>(picture.width()) * picture.height() > MaxBitmapPixels ||
        picture.pixels().size() != static_cast<std::size_t>(picture.width()) *
                                       static_cast<std::size_t>(picture.height())) {
        std::abort();
    }
    TPictureCollectionItem item;
    item.load_picture(std::move(picture));
    item.initialize();
    PixelBuffer surface(64, 48, clBlack);
    // Inside, across every edge, and far outside.
    const std::int32_t places[][2] = {
        {0, 0}, {-item.width() / 2, -item.height() / 2}, {60, 40}, {-2147483647 - 1, 2147483647}};
    for (const auto& p : places) {
        item.draw(surface, p[0], p[1], 0);
    }
    return 0;
}
