// Any bytes as a picture file, loaded as the catalogue loads pictures: it is
// either refused with the platform's error, or it gives a picture whose
// pixels were taken from the pixel budget before it was decoded (with less
// budget left, the same file is refused), and that an image item can take,
// initialize and draw clipped at the surface's edges. scripts/fuzz holds the
// target's memory to the budget plus a margin.
#include "temp_game_folder.h"

#include "base/platform_error.h"
#include "content/sprite_catalogue.h"
#include "engine/bmp_loader.h"
#include "engine/image_list.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enter_temp_game_folder("towngame-fuzz-bmp");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_input_file("data/picture.bmp", data, size);
    PixelBudget budget(CataloguePixelBudget);
    PixelBuffer picture;
    try {
        picture = load_bmp_file("data\\picture.bmp", budget);
    } catch (const PlatformError&) {
        return 0;
    }
    const std::int64_t pixels = static_cast<std::int64_t>(picture.width()) * picture.height();
    if (picture.width() < 0 || picture.height() < 0 || pixels > MaxBitmapPixels ||
        CataloguePixelBudget - budget.left() < pixels ||
        picture.pixels().size() != static_cast<std::size_t>(pixels)) {
        std::abort();
    }
    if (pixels > 0) {
        PixelBudget short_budget(pixels - 1);
        try {
            load_bmp_file("data\\picture.bmp", short_budget);
            std::abort();
        } catch (const PlatformError& e) {
            if (std::strcmp(e.what(), "Bitmap ist ungültig") != 0) {
                std::abort();
            }
        }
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
