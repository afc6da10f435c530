// The application icon: the committed PNGs in every hicolor size are exactly
// what the generator draws and writes, nothing else is in dist/icons, and a
// standard PNG reader gets back the drawn pixels with the key colour clear.
#include "art_writer.h"
#include "icon_picture.h"
#include "png_writer.h"
#include "raster.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The first test draws the icons into a temporary folder and compares both contents and file names
// with the source tree. The second stays in memory, passing each picture through the encoder and
// SDL_image, and the third checks a refusal by the encoder. The first two loop over IconSizes, so
// a size added there also needs its committed file.
const fs::path SourceDir = TOWNGAME_SOURCE_DIR;

} // namespace

TEST(Icon, GeneratorReproducesTheCommittedIconsByteForByte) {
    content_files::TempFolder out;
    artgen::write_art(out.path());
    std::set<fs::path> drawn;
    for (int size : artgen::IconSizes) {
        const fs::path fresh = artgen::icon_path(out.path(), size);
        drawn.insert(fs::relative(fresh, out.path()));
        EXPECT_EQ(content_files::read_file(fresh),
                  content_files::read_file(artgen::icon_path(SourceDir, size)))
            << size << " differs from what the generator draws; run the artgen target";
    }
    // The loop above visits only expected sizes; comparing sets of root-relative paths also
    // exposes stray files.
    std::set<fs::path> committed;
    for (const auto& f : fs::recursive_directory_iterator(SourceDir / "dist" / "icons")) {
        if (f.is_regular_file()) {
            committed.insert(fs::relative(f.path(), SourceDir));
        }
    }
    EXPECT_EQ(committed, drawn);
}

TEST(Icon, APngReaderGetsTheDrawnPixelsWithTheKeyTransparent) {
    for (int size : artgen::IconSizes) {
        SCOPED_TRACE(size);
        const PixelBuffer drawn = artgen::icon_picture(size);
        ASSERT_EQ(drawn.width(), size);
        ASSERT_EQ(drawn.height(), size);
        const std::vector<std::uint8_t> png = artgen::encode_indexed_png(drawn);
        // SDL reads png in place, so the vector must outlive this call; the final 1 makes
        // SDL_image close the stream.
        SDL_Surface* loaded =
            IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr) << SDL_GetError();
        ASSERT_EQ(rgba->w, size);
        ASSERT_EQ(rgba->h, size);
        for (int y = 0; y < size; ++y) {
            // Pitch counts bytes and may include padding, so the row offset is added before the
            // cast to 32-bit pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const char*>(rgba->pixels) +
                static_cast<std::ptrdiff_t>(y) * rgba->pitch);
            for (int x = 0; x < size; ++x) {
                const Color c = drawn.pixel(x, y);
                // An opaque 0x102030 must come back as 0xFF102030.
                const std::uint32_t expected = c == artgen::Key ? 0u : (0xFF000000u | c);
                // A fully transparent pixel may still carry colour bits, so these are dropped
                // before comparing.
                const std::uint32_t got = (row[x] >> 24) == 0 ? 0u : row[x];
                ASSERT_EQ(got, expected) << "at " << x << ", " << y;
            }
        }
        SDL_FreeSurface(rgba);
        // Clear outside the rounded tile, drawn inside it.
        EXPECT_EQ(drawn.pixel(0, 0), artgen::Key);
        EXPECT_EQ(drawn.pixel(size - 1, size - 1), artgen::Key);
        EXPECT_NE(drawn.pixel(size / 2, size / 2), artgen::Key);
    }
}

TEST(Icon, MoreColoursThanAPaletteHoldsIsAnError) {
    PixelBuffer p(17, 16);
    // The cast keeps the low byte: pixel 256 gets red 0 again, so these 272 pixels hold 256
    // distinct colours.
    for (int i = 0; i < 17 * 16; ++i) {
        p.set_pixel(i % 17, i / 17, rgb(static_cast<std::uint8_t>(i), 0, 1));
    }
    EXPECT_THROW(artgen::encode_indexed_png(p), std::invalid_argument);
}
