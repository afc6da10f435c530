// The application icon: the committed PNGs in every hicolor size are exactly
// what the generator draws and writes, nothing else is in dist/icons, and a
// standard PNG reader gets back the drawn pixels with the key colour clear.
#include "art_writer.h"
#include "icon_picture.h"
#include "png_writer.h"
#include "raster.h"
#include "support/read_file.h"
#include "support/sdl_png_reference.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks the icon generator from three sides: the files it writes against the committed ones, its
// indexed PNG encoding against an independent reader, and its refusal of too many colours. The
// first test goes through write_art and the file system, while the other two call the encoder in
// memory. artgen::IconSizes drives the first two, so a size added there is covered without a
// change here.
const fs::path SourceDir = TOWNGAME_SOURCE_DIR;

} // namespace

TEST(Icon, GeneratorReproducesTheCommittedIconsByteForByte) {
    test_files::TempFolder out;
    artgen::write_art(out.path());
    std::set<fs::path> drawn;
    for (int size : artgen::IconSizes) {
        const fs::path fresh = artgen::icon_path(out.path(), size);
        // Kept relative to its own root, so that the two sets can be equal although the folders
        // differ.
        drawn.insert(fs::relative(fresh, out.path()));
        EXPECT_EQ(test_files::read_file(fresh),
                  test_files::read_file(artgen::icon_path(SourceDir, size)))
            << size << " differs from what the generator draws; run the artgen target";
    }
    std::set<fs::path> committed;
    for (const auto& f : fs::recursive_directory_iterator(SourceDir / "dist" / "icons")) {
        if (f.is_regular_file()) {
            committed.insert(fs::relative(f.path(), SourceDir));
        }
    }
    // Catches what the loop above cannot: a leftover icon of a size that is no longer drawn.
    EXPECT_EQ(committed, drawn);
}

TEST(Icon, APngReaderGetsTheDrawnPixelsWithTheKeyTransparent) {
    for (int size : artgen::IconSizes) {
        SCOPED_TRACE(size);
        const PixelBuffer drawn = artgen::icon_picture(size);
        ASSERT_EQ(drawn.width(), size);
        ASSERT_EQ(drawn.height(), size);
        const std::vector<std::uint8_t> png = artgen::encode_indexed_png(drawn);
        const PixelBuffer argb = sdl_png::decode_argb(png);
        ASSERT_EQ(argb.width(), size);
        ASSERT_EQ(argb.height(), size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const Color c = drawn.pixel(x, y);
                // The key colour has to come back fully transparent, any other colour fully
                // opaque.
                const std::uint32_t expected = c == artgen::Key ? 0u : (0xFF000000u | c);
                const std::uint32_t read = argb.pixel(x, y);
                // The colour under a zero alpha is invisible, so whatever the reader leaves there
                // counts as 0.
                const std::uint32_t got = (read >> 24) == 0 ? 0u : read;
                ASSERT_EQ(got, expected) << "at " << x << ", " << y;
            }
        }
        // Clear outside the rounded tile, drawn inside it.
        EXPECT_EQ(drawn.pixel(0, 0), artgen::Key);
        EXPECT_EQ(drawn.pixel(size - 1, size - 1), artgen::Key);
        EXPECT_NE(drawn.pixel(size / 2, size / 2), artgen::Key);
    }
}

TEST(Icon, MoreColoursThanAPaletteHoldsIsAnError) {
    PixelBuffer p(17, 16);
    // The cast wraps at 256, so these 272 pixels hold 256 different colours: pixel 256 repeats
    // pixel 0.
    for (int i = 0; i < 17 * 16; ++i) {
        p.set_pixel(i % 17, i / 17, rgb(static_cast<std::uint8_t>(i), 0, 1));
    }
    EXPECT_THROW(artgen::encode_indexed_png(p), std::invalid_argument);
}
