// BMP loading: every bit depth and compression decoded to the same pixels,
// damaged and absurd files refused without crash, files found by the game's
// path names.
#include "base/platform_error.h"
#include "engine/bmp_loader.h"
#include "support/bmp_builder.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using test_files::CurrentDirectory;
using test_files::TempFolder;

using bmp::BmpLayout;
using bmp::Bytes;

// Values of the compression field in the bitmap header, where 0 stands for uncompressed pixels.
constexpr std::uint32_t RLE8 = 1;
constexpr std::uint32_t RLE4 = 2;
constexpr std::uint32_t BITFIELDS = 3;

const Color A = rgb(200, 30, 40);
const Color B = rgb(20, 180, 60);
const Color C = rgb(10, 40, 220);
const Color D = clWhite;
const Color E = clBlack;
const Color F = rgb(128, 64, 250);

// The 3 by 2 picture every variant below stores (width 3 leaves row padding).
PixelBuffer picture(std::vector<Color> top, std::vector<Color> bottom) {
    // Row 0 is the top row here, whatever the order in the file. Both vectors need at least three
    // colours, since the indexing does not check.
    PixelBuffer p(3, 2);
    for (int x = 0; x < 3; ++x) {
        p.set_pixel(x, 0, top[static_cast<std::size_t>(x)]);
        p.set_pixel(x, 1, bottom[static_cast<std::size_t>(x)]);
    }
    return p;
}

// Position in this list equals palette index. With the indices below, a palette that starts with
// these six colours always gives A B C over D E F.
const std::vector<Color> six = {A, B, C, D, E, F};
const std::vector<std::vector<std::uint32_t>> six_indices = {{0, 1, 2}, {3, 4, 5}};

// The pixel indices are fixed; callers that need others replace pixels afterwards. With used at 0
// the header announces the full table for the bit depth, so the palette passed must then have 2,
// 16 or 256 entries. With 6 the file carries six entries and says so.
BmpLayout palettized(std::uint16_t bits, std::vector<Color> palette, std::uint32_t used = 0) {
    BmpLayout s;
    s.width = 3;
    s.height = 2;
    s.bits = bits;
    s.palette = std::move(palette);
    s.colours_used = used;
    s.pixels = bmp::pack_rows(six_indices, bits);
    return s;
}

// Fills up with a colour that the test picture does not contain, so an index read wrongly cannot
// give a right-looking pixel.
std::vector<Color> padded(std::vector<Color> colours, std::size_t size) {
    colours.resize(size, rgb(1, 1, 1));
    return colours;
}

// For depths without a palette: the rows hold raw pixel values, top row first, already laid out as
// the file is to store them. The header size can vary because the same pixels have to decode
// behind each of the header forms.
BmpLayout direct(std::uint16_t bits, const std::vector<std::vector<std::uint32_t>>& rows,
                 std::uint32_t header_size = 40) {
    BmpLayout s;
    s.header_size = header_size;
    s.width = 3;
    s.height = 2;
    s.bits = bits;
    s.pixels = bmp::pack_rows(rows, bits);
    return s;
}

// Returns the colours as plain numbers, which direct can store unchanged as 24-bit or 32-bit
// pixels.
std::vector<std::vector<std::uint32_t>> as_rows(const PixelBuffer& p) {
    std::vector<std::vector<std::uint32_t>> rows;
    for (int y = 0; y < p.height(); ++y) {
        rows.emplace_back(p.row(y), p.row(y) + p.width());
    }
    return rows;
}

// Passes only on a PlatformError with exactly this text. Other exceptions are not caught, so a
// failed allocation or a range error on a damaged file does not count as a proper refusal.
void expect_invalid(const Bytes& file, const std::string& what) {
    try {
        decode_bmp(file);
        ADD_FAILURE() << what << ": decoded";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Bitmap ist ungültig") << what;
    }
}

} // namespace

TEST(BmpLoader, DecodesEveryDepthHeaderAndCompressionToTheSamePixels) {
    const PixelBuffer expected6 = picture({A, B, C}, {D, E, F});
    const PixelBuffer two = picture({A, B, A}, {B, B, A});

    BmpLayout one_bit;
    one_bit.width = 3;
    one_bit.height = 2;
    one_bit.bits = 1;
    one_bit.palette = {A, B};
    // Index 0 is A and 1 is B, so the rows read A B A over B B A, which is the picture in two.
    one_bit.pixels = bmp::pack_rows({{0, 1, 0}, {1, 1, 0}}, 1);

    // 16 bits: 5 bits a channel, scaled so that 31 becomes 255.
    const auto r555 = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return (r << 10) | (g << 5) | b;
    };
    // 16 * 255 / 31 is 131.6 and the fraction is dropped. Rounding, or filling the low bits by
    // repeating the high ones, would give 132, so the value pins down which scaling is used.
    const Color mid = rgb(131, 0, 255); // 16 -> 131, 0 -> 0, 31 -> 255
    const PixelBuffer from16 = picture({clRed, rgb(0, 255, 0), rgb(0, 0, 255)}, {D, E, mid});
    BmpLayout rgb555 = direct(16, {{r555(31, 0, 0), r555(0, 31, 0), r555(0, 0, 31)},
                                   {r555(31, 31, 31), 0, r555(16, 0, 31)}});
    const auto r565 = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) {
        return (r << 11) | (g << 5) | b;
    };
    // Green has six bits here, so its full value is 63 and not 31. The red and blue inputs are
    // those of the 5-5-5 picture, and both layouts must decode to from16.
    BmpLayout rgb565 = direct(16, {{r565(31, 0, 0), r565(0, 63, 0), r565(0, 0, 31)},
                                   {r565(31, 63, 31), 0, r565(16, 0, 31)}});
    rgb565.compression = BITFIELDS;
    rgb565.masks = {0xF800, 0x07E0, 0x001F};

    // 32 bits without masks: the top byte is padding and never shows.
    std::vector<std::vector<std::uint32_t>> xrgb = as_rows(expected6);
    for (auto& row : xrgb) {
        for (auto& v : row) {
            // A value other than zero, so a decoder that took the top byte into the colour would
            // fail the comparison.
            v |= 0x5A000000;
        }
    }
    // 32 bits with masks in another order: red in the low byte.
    std::vector<std::vector<std::uint32_t>> xbgr;
    for (const auto& row : as_rows(expected6)) {
        auto& out = xbgr.emplace_back();
        for (std::uint32_t v : row) {
            // Swaps the red and blue bytes and leaves green: A is 0xC81E28 and becomes 0x281EC8.
            // The masks set below, in the order red, green, blue, have to undo this.
            out.push_back(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
        }
    }
    BmpLayout masked32 = direct(32, xbgr);
    masked32.compression = BITFIELDS;
    masked32.masks = {0x000000FF, 0x0000FF00, 0x00FF0000};
    BmpLayout masked32_v3 = masked32;
    // A header of 56 bytes has the masks as part of itself, four of them, while the 40-byte form
    // has three following it. The pixels are the same in both.
    masked32_v3.header_size = 56;
    masked32_v3.masks.push_back(0); // no alpha

    BmpLayout top_down = direct(24, as_rows(expected6));
    // A negative height means that the top row comes first in the file, so the rows have to be
    // packed in the other order as well. Changing one without the other would turn the picture
    // upside down.
    top_down.height = -2;
    top_down.pixels = bmp::pack_rows(as_rows(expected6), 24, true);

    BmpLayout core8 = palettized(8, padded(six, 256));
    // The 12-byte header has no field for the number of colours used, so the table must have all
    // 256 entries.
    core8.header_size = 12;

    // RLE8, bottom row first: the bottom row in absolute mode (three
    // indices, padded to a word), end of line, then the top row as three
    // runs of one, end of bitmap.
    BmpLayout rle8 = palettized(8, six, 6);
    rle8.compression = RLE8;
    // Absolute mode starts at three pixels because the counts 0, 1 and 2 after a zero byte are the
    // codes for end of line, end of bitmap and delta. The zero after 3, 4, 5 is the padding to an
    // even length.
    rle8.pixels = {0, 3, 3, 4, 5, 0, 0, 0, 1, 0, 1, 1, 1, 2, 0, 1};
    // RLE4: a run of three alternating 0, 1, 0 on the bottom row... of the
    // two-colour picture: bottom B B A, top A B A.
    BmpLayout rle4 = palettized(4, {A, B}, 2);
    rle4.compression = RLE4;
    // The data byte of a run holds two indices that are used in turn. 2, 0x11 and 1, 0x00 give B B
    // A on the bottom row; after the end of line, 3, 0x01 gives A B A on the top row.
    rle4.pixels = {2, 0x11, 1, 0x00, 0, 0, 3, 0x01, 0, 1};
    // RLE8 with a delta: skipped pixels show colour 0.
    BmpLayout rle_delta = palettized(8, {E, A, B}, 3);
    rle_delta.compression = RLE8;
    // One pixel of index 1 puts A at the bottom left and moves on to x = 1. The delta 0, 2, 1, 1
    // goes one to the right and one row up, so index 2 puts B at x = 2 of the top row. The four
    // pixels never written stay at index 0, which is E.
    rle_delta.pixels = {1, 1, 0, 2, 1, 1, 1, 2, 0, 1};
    const PixelBuffer delta_expected = picture({E, E, B}, {A, E, E});

    struct Case {
        const char* name;
        BmpLayout layout;
        PixelBuffer expected;
    };
    const Case cases[] = {
        {"1 bit", one_bit, two},
        {"4 bits, six colours", palettized(4, six, 6), expected6},
        {"4 bits, full colour table", palettized(4, padded(six, 16)), expected6},
        {"8 bits, full colour table", palettized(8, padded(six, 256)), expected6},
        {"8 bits, six colours", palettized(8, six, 6), expected6},
        {"8 bits, 12-byte header", core8, expected6},
        {"16 bits 5-5-5", rgb555, from16},
        {"16 bits 5-6-5 masks", rgb565, from16},
        {"24 bits", direct(24, as_rows(expected6)), expected6},
        {"24 bits, 12-byte header", direct(24, as_rows(expected6), 12), expected6},
        {"24 bits, 108-byte header", direct(24, as_rows(expected6), 108), expected6},
        {"24 bits top-down", top_down, expected6},
        {"32 bits", direct(32, xrgb), expected6},
        {"32 bits, 124-byte header", direct(32, xrgb, 124), expected6},
        {"32 bits, masks after the header", masked32, expected6},
        {"32 bits, masks in a 56-byte header", masked32_v3, expected6},
        {"RLE8", rle8, expected6},
        {"RLE4", rle4, two},
        {"RLE8 with delta", rle_delta, delta_expected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Catching the exception here reports it under the name of its case and lets the
            // remaining layouts still run.
            EXPECT_EQ(decode_bmp(bmp::build(c.layout)), c.expected);
        } catch (const PlatformError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(BmpLoader, RefusesDamagedAndAbsurdFiles) {
    const BmpLayout good = palettized(8, six, 6);
    // Shows that the unspoilt layout decodes, so a refusal below comes from the change its case
    // makes.
    ASSERT_NO_THROW(decode_bmp(bmp::build(good)));

    using Spoil = std::function<void(BmpLayout&)>;
    struct Case {
        const char* name;
        Spoil spoil;
    };
    // Each entry changes a copy of the good layout. The most negative height is listed on its own
    // because it has no positive counterpart in 32 bits, so turning the sign to get the row count
    // would overflow.
    const Case cases[] = {
        {"header size 0", [](BmpLayout& s) { s.header_size = 0; }},
        {"header size 64", [](BmpLayout& s) { s.header_size = 64; }},
        {"width 0", [](BmpLayout& s) { s.width = 0; }},
        {"negative width", [](BmpLayout& s) { s.width = -3; }},
        {"height 0", [](BmpLayout& s) { s.height = 0; }},
        {"most negative height", [](BmpLayout& s) { s.height = INT32_MIN; }},
        {"largest width", [](BmpLayout& s) { s.width = INT32_MAX; }},
        {"largest height", [](BmpLayout& s) { s.height = INT32_MAX; }},
        {"bit count 0", [](BmpLayout& s) { s.bits = 0; }},
        {"bit count 2", [](BmpLayout& s) { s.bits = 2; }},
        {"bit count 48", [](BmpLayout& s) { s.bits = 48; }},
        {"compression 4", [](BmpLayout& s) { s.compression = 4; }},
        {"compression 99", [](BmpLayout& s) { s.compression = 99; }},
        {"RLE4 on 8 bits", [](BmpLayout& s) { s.compression = RLE4; }},
        {"masks on 8 bits", [](BmpLayout& s) { s.compression = BITFIELDS; }},
        {"top-down RLE8",
         [](BmpLayout& s) {
             // The data is just an end of bitmap code, which is complete by itself. That leaves
             // the negative height, which compressed bitmaps may not have, as the reason to
             // refuse.
             s.compression = RLE8;
             s.height = -2;
             s.pixels = {0, 1};
         }},
        {"more colours than 8 bits hold", [](BmpLayout& s) { s.colours_used = 257; }},
        {"colour table beyond the file",
         [](BmpLayout& s) {
             // Zero colours used stands for 256 at this depth, but the pixel data is placed right
             // behind six entries, at 14 + 40 + 24 = 78. The table the header promises does not
             // fit into what the file has.
             s.colours_used = 0;
             s.pixel_offset = 14 + 40 + 6 * 4;
         }},
        {"pixel rows one byte short", [](BmpLayout& s) { s.pixels.pop_back(); }},
        {"pixel data offset beyond the file", [](BmpLayout& s) { s.pixel_offset = 100000; }},
        {"pixel data offset inside the header", [](BmpLayout& s) { s.pixel_offset = 20; }},
        {"pixel data offset 0", [](BmpLayout& s) { s.pixel_offset = 0; }},
    };
    for (const Case& c : cases) {
        BmpLayout s = good;
        c.spoil(s);
        expect_invalid(bmp::build(s), c.name);
    }

    Bytes huge_header = bmp::build(good);
    // The header size occupies bytes 14 to 17, directly behind the 14-byte file header, and is
    // overwritten in the finished file. Adding 14 to 0xFFFFFFFF in 32 bits wraps round to 13, so a
    // bounds check done in that width would let it pass.
    huge_header[14] = huge_header[15] = huge_header[16] = huge_header[17] = 0xFF;
    expect_invalid(huge_header, "header size 0xFFFFFFFF");
    Bytes wrong_magic = bmp::build(good);
    wrong_magic[1] = 'A';
    expect_invalid(wrong_magic, "wrong magic");
    expect_invalid({}, "empty file");
    const std::string text = "this is no picture at all, just text";
    expect_invalid(Bytes(text.begin(), text.end()), "text file");
}

TEST(BmpLoader, RefusesBitFieldsThatAreNoColourChannels) {
    BmpLayout s = direct(16, {{1, 2, 3}, {4, 5, 6}});
    s.compression = BITFIELDS;
    // Each set has one fault. 0x0FE0 shares bit 11 with 0xF800. 0xF801 has bit 0 apart from its
    // run, and blue is 0x001E there so that the two do not overlap as well. 0xF8000 covers bits 15
    // to 19 of a pixel that has only 0 to 15.
    const std::vector<std::uint32_t> bad[] = {
        {0, 0x07E0, 0x001F},      // a channel without bits
        {0xF800, 0x0FE0, 0x001F}, // overlapping channels
        {0xF801, 0x07E0, 0x001E}, // bits not in one run
        {0xF8000, 0x07E0, 0x1F},  // beyond 16 bits
        {0xF800, 0x07E0},         // the third mask cut off by the file's end
    };
    for (const auto& masks : bad) {
        s.masks = masks;
        // With the pixels gone, the file in the last case ends after the second mask. Pixel bytes
        // left there would be read as the third.
        s.pixels.clear();
        expect_invalid(bmp::build(s), "masks " + std::to_string(masks[0]));
    }
}

TEST(BmpLoader, EveryTruncationIsRefused) {
    BmpLayout rle8 = palettized(8, six, 6);
    rle8.compression = RLE8;
    rle8.pixels = {0, 3, 3, 4, 5, 0, 0, 0, 1, 0, 1, 1, 1, 2, 0, 1};
    // One layout each for 8-bit palette, 24-bit, 1-bit and compressed pixels, so the cut falls
    // into the headers, the colour table, plain rows and RLE codes in turn.
    for (const BmpLayout& s : {palettized(8, six, 6), direct(24, {{1, 2, 3}, {4, 5, 6}}),
                               palettized(1, {A, B}, 2), rle8}) {
        const Bytes whole = bmp::build(s);
        ASSERT_NO_THROW(decode_bmp(whole));
        // n stops one short of the whole file, which was just shown to decode. Even a cut that
        // costs only the last padding byte of a row, or the end of bitmap code, has to be refused.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            expect_invalid(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)),
                           "first " + std::to_string(n) + " bytes");
        }
    }
}

TEST(BmpLoader, RefusesEnormousCompressedPicturesBeforeTakingMemory) {
    // A few bytes of RLE8 can stand for any size: only the pixel limit
    // stops a 60000 x 60000 picture.
    BmpLayout s = palettized(8, six, 6);
    s.compression = RLE8;
    // An end of bitmap code alone leaves all pixels unset and is still valid, as the 64 x 64
    // picture proves. The data can therefore not be the reason for refusing the sizes that follow.
    s.pixels = {0, 1};
    s.width = 64;
    s.height = 64;
    EXPECT_EQ(decode_bmp(bmp::build(s)).width(), 64);
    // 60000 x 60000 is 3.6 billion and no longer fits a signed 32-bit product. 4097 x 4096 is one
    // column more than 4096 x 4096, and the last pair is extreme in one direction only.
    for (auto [w, h] : {std::pair{60000, 60000}, std::pair{4097, 4096}, std::pair{INT32_MAX, 1}}) {
        s.width = w;
        s.height = h;
        expect_invalid(bmp::build(s), std::to_string(w) + " x " + std::to_string(h));
    }
}

TEST(BmpLoader, FilesAreFoundByTheGamePathAndNamedInTheMessageWhenMissing) {
    TempFolder folder;
    const PixelBuffer p = picture({A, B, C}, {D, E, F});
    folder.write("pics\\gfx\\dialog\\\xB0.bmp", bmp::as_string(bmp::bmp24(p)));
    // A directory takes the place of enemy1.bmp. It also creates the folder around it, so that
    // enemy2.bmp is missing from a folder that exists.
    std::filesystem::create_directories(folder.path() / "pics/enemy/bobba/enemy1.bmp");
    const CurrentDirectory inside(folder.path());
    // The same budget is passed to each load in this test, including those that fail.
    PixelBudget budget(MaxBitmapPixels);

    EXPECT_EQ(load_bmp_file("pics\\gfx\\dialog\\\xB0.bmp", budget), p);
    // The same file again with the letters in other case; the byte \xB0 is the same in both.
    EXPECT_EQ(load_bmp_file("PICS\\GFX\\Dialog\\\xB0.BMP", budget), p);

    struct Case {
        const char* game_path;
        const char* message;
    };
    // The paths go in with single-byte characters and the message comes out in UTF-8: \xFC in the
    // path is ü in the text. A directory gives the same message as a missing file.
    const Case cases[] = {
        {"pics\\enemy\\bobba\\enemy2.bmp",
         "Datei pics\\enemy\\bobba\\enemy2.bmp kann nicht geöffnet werden"},
        {"pics\\enemy\\bobba\\enemy1.bmp", // a folder
         "Datei pics\\enemy\\bobba\\enemy1.bmp kann nicht geöffnet werden"},
        {"pics\\gfx\\dialog\\Anf\xFChrung.bmp",
         "Datei pics\\gfx\\dialog\\Anführung.bmp kann nicht geöffnet werden"},
    };
    for (const Case& c : cases) {
        try {
            load_bmp_file(c.game_path, budget);
            ADD_FAILURE() << c.game_path << " loaded";
        } catch (const PlatformError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(BmpLoader, RefusesFilesLargerThanAnyAllowedPictureWithoutReadingThem) {
    TempFolder folder;
    folder.write("pics\\big.bmp", bmp::as_string(bmp::bmp24(PixelBuffer(1, 1, A))));
    const CurrentDirectory inside(folder.path());
    // Resizing needs the real location on disk, not the game's spelling of it.
    const std::filesystem::path file = folder.disk_path("pics\\big.bmp");
    PixelBudget budget(MaxBitmapPixels);
    // Bytes after the pixels are no fault in themselves...
    std::filesystem::resize_file(file, std::filesystem::file_size(file) + 1000);
    EXPECT_EQ(load_bmp_file("pics\\big.bmp", budget), PixelBuffer(1, 1, A));
    // ...but a file beyond the limit is refused from its size alone (sparse
    // here, so it takes no disk space).
    std::filesystem::resize_file(file, MaxBitmapFileBytes + 1);
    // Growing the file leaves its beginning alone, so it still starts with the valid 1 x 1 picture
    // that loaded a moment ago. A loader that looked at the content first would accept it, and one
    // that read it whole would take more memory than any permitted picture needs.
    try {
        load_bmp_file("pics\\big.bmp", budget);
        ADD_FAILURE() << "decoded";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Bitmap ist ungültig");
    }
}
