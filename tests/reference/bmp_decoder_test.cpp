// The game's BMP decoder against SDL's loader, which the game used before:
// every committed picture, the fuzz seeds, generated files of every depth,
// compression and header, and seeded damage to all of them give the same
// pixels from both, or the game refuses them because SDL does or because
// they are on the short list of files it refuses on purpose
// (sdl_bmp::Departures). And the game's decoder is SDL-free, at compile time
// and at run time.
#include "base/platform_error.h"
#include "codec/bmp_decoder.h"
#include "support/bmp_builder.h"
#include "support/read_file.h"
#include "support/sdl_bmp_reference.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bmp::BmpLayout;
using bmp::Bytes;

// Feeds the same bytes to decode_bmp and to an SDL reference and demands one outcome from both.
// Files come from the repository, from generated_files or from mutated; expect_as_sdl compares the
// two results and counts them in a Tally, whose totals the tests check so that a run refusing
// nearly everything cannot pass. The random files come from fixed seeds, so a failing name means
// the same bytes on each run until a draw is added, removed or moved. The hand-made cases state
// their expected picture or departure themselves.
constexpr std::uint32_t RLE8 = 1;
constexpr std::uint32_t RLE4 = 2;
constexpr std::uint32_t BITFIELDS = 3;

// Each expect_as_sdl call adds one to exactly one of the two, so their sum is the number of files
// tried.
struct Tally {
    int decoded = 0;
    int refused = 0;
};

// Only a PlatformError counts as a refusal; any other exception passes through and fails the test.
// On success error is left untouched, so callers hand in an empty string and read an empty one as
// "decoded".
std::optional<PixelBuffer> decoded(const Bytes& file, std::string& error) {
    try {
        return decode_bmp(file);
    } catch (const PlatformError& e) {
        error = e.what();
        return std::nullopt;
    }
}

// Text for a failure message, naming the first differing pixel row by row from the top, or "none"
// when the pictures agree.
std::string first_difference(const PixelBuffer& ours, const PixelBuffer& sdl) {
    std::ostringstream out;
    // Sizes come first, because the loops below use the bounds of ours to read both pictures.
    if (ours.width() != sdl.width() || ours.height() != sdl.height()) {
        out << "size " << ours.width() << "x" << ours.height() << " against " << sdl.width() << "x"
            << sdl.height();
        return out.str();
    }
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            if (ours.pixel(x, y) != sdl.pixel(x, y)) {
                // The number base sticks to the stream: coordinates need dec again, colours hex.
                out << std::hex << "pixel (" << std::dec << x << ", " << y << ") " << std::hex
                    << ours.pixel(x, y) << " against " << sdl.pixel(x, y);
                return out.str();
            }
        }
    }
    return "none";
}

// Our decoder gives SDL's picture, or refuses what SDL refuses and what the
// game refuses on purpose.
void expect_as_sdl(const Bytes& file, const std::string& what, Tally& tally) {
    std::string our_error;
    const std::optional<PixelBuffer> ours = decoded(file, our_error);
    const sdl_bmp::Verdict sdl = sdl_bmp::reference(file);
    if (sdl.picture) {
        // Checked apart from the pixels, so a refusal by the game alone is reported with the
        // game's own message.
        EXPECT_EQ(our_error, "") << what << ": SDL loads it";
        if (ours) {
            EXPECT_TRUE(*ours == *sdl.picture)
                << what << ": " << first_difference(*ours, *sdl.picture);
        }
    } else {
        // The text is compared too, so decoding the file (an empty error) fails here, and so does
        // a refusal with another message.
        EXPECT_EQ(our_error, "Bitmap ist ungültig") << what << ": " << sdl.refusal;
    }
    // The conditional yields the counter itself, not a copy, so the increment lands in the tally.
    ++(ours ? tally.decoded : tally.refused);
}

Bytes file_bytes(const fs::path& p) {
    const std::string s = test_files::read_file(p);
    // Chars convert modulo 256, so a byte such as 0xFF stays 255 even where char is signed.
    return Bytes(s.begin(), s.end());
}

// Case does not matter here: .BMP counts as well as .bmp. The lambda takes an unsigned char
// because tolower is undefined for negative values other than EOF.
bool is_bmp(const fs::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".bmp";
}

std::vector<fs::path> bmp_files_under(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && is_bmp(entry.path())) {
            files.push_back(entry.path());
        }
    }
    // Directory order is unspecified. Sorting gives each file the same place on every machine, and
    // with it the same share of the random draws when it is damaged.
    std::sort(files.begin(), files.end());
    return files;
}

const fs::path SourceDir = TOWNGAME_SOURCE_DIR;

// ---- generated files ----

using Random = std::mt19937;

// A value from 0 to n - 1; n must not be 0. The plain remainder is used because the standard fixes
// the numbers mt19937 gives but not those of its distributions, so the files come out alike with
// every standard library.
std::uint32_t below(Random& r, std::uint32_t n) {
    return static_cast<std::uint32_t>(r() % n);
}

std::vector<Color> random_palette(Random& r, std::size_t n) {
    std::vector<Color> p(n);
    for (Color& c : p) {
        // The top byte stays 0, leaving a plain 24-bit colour. Colours may repeat.
        c = r() & 0xFFFFFF;
    }
    return p;
}

// Rows of random values below `limit` (every value when 0).
std::vector<std::vector<std::uint32_t>> random_rows(Random& r, int width, int rows,
                                                    std::uint32_t limit) {
    std::vector<std::vector<std::uint32_t>> out(static_cast<std::size_t>(rows));
    for (auto& row : out) {
        for (int x = 0; x < width; ++x) {
            // A limit of 0 cannot go to below, which would divide by it; it asks for all 32 bits
            // instead.
            row.push_back(limit == 0 ? r() : below(r, limit));
        }
    }
    return out;
}

// A random RLE stream: runs and absolute stretches, some past the row's end,
// line ends, deltas, some past the picture, and mostly an end of bitmap.
Bytes random_rle(Random& r, bool rle8, int width, int rows) {
    Bytes s;
    // A length from 1 to about one and a half rows, capped at 255 to fit a byte: for width 9 that
    // is 1 to 16, as 9 + 9 / 2 + 3 = 16. It is never 0, since a 0 in the first byte would start an
    // escape instead of a run.
    const auto count = [&] {
        return static_cast<std::uint8_t>(
            1 +
            below(r, std::min<std::uint32_t>(255, static_cast<std::uint32_t>(width) +
                                                      static_cast<std::uint32_t>(width / 2 + 3))));
    };
    // May be 0, which leaves an empty stream or a bare end of bitmap. One row gives 0 to 6 steps.
    const std::uint32_t steps = below(r, 3 * static_cast<std::uint32_t>(rows) + 4);
    for (std::uint32_t i = 0; i < steps; ++i) {
        // Of eight equal chances, three go to runs, two to absolute stretches, two to line ends
        // and one to a delta.
        switch (below(r, 8)) {
        case 0:
        case 1:
        case 2:
            s.push_back(count());
            s.push_back(static_cast<std::uint8_t>(r()));
            break;
        case 3:
        case 4: {
            // At least 3, because 0, 1 and 2 after a zero byte mean end of line, end of bitmap and
            // delta.
            const std::uint8_t n = std::max<std::uint8_t>(3, count());
            s.push_back(0);
            s.push_back(n);
            // RLE4 packs two pixels into a byte, and a stretch is padded to an even number of
            // bytes. Five pixels take 3 bytes in RLE4, so 4 are written; in RLE8 they take 5, so 6
            // are written.
            const unsigned stored = rle8 ? n : (n + 1U) / 2;
            for (unsigned b = 0; b < stored + stored % 2; ++b) {
                s.push_back(static_cast<std::uint8_t>(r()));
            }
            break;
        }
        case 5:
        case 6:
            s.push_back(0);
            s.push_back(0);
            break;
        default:
            s.push_back(0);
            s.push_back(2);
            // Up to two columns past the width and, below, up to one row more than the picture
            // has, so a delta can leave it.
            s.push_back(static_cast<std::uint8_t>(below(r, static_cast<std::uint32_t>(width) + 3)));
            s.push_back(static_cast<std::uint8_t>(below(r, static_cast<std::uint32_t>(rows) + 2)));
            break;
        }
    }
    // One stream in ten gets no end of bitmap.
    if (below(r, 10) != 0) {
        s.push_back(0);
        s.push_back(1);
    }
    return s;
}

// 16- and 32-bit mask sets: every layout SDL knows, and some it does not.
const std::vector<std::vector<std::uint32_t>> Masks16 = {
    {0x7C00, 0x03E0, 0x001F, 0},      {0x001F, 0x03E0, 0x7C00, 0},
    {0x0F00, 0x00F0, 0x000F, 0xF000}, {0xF000, 0x0F00, 0x00F0, 0x000F},
    {0x000F, 0x00F0, 0x0F00, 0xF000}, {0x00F0, 0x0F00, 0xF000, 0x000F},
    {0x7C00, 0x03E0, 0x001F, 0x8000}, {0xF800, 0x07C0, 0x003E, 0x0001},
    {0x001F, 0x03E0, 0x7C00, 0x8000}, {0x003E, 0x07C0, 0xF800, 0x0001},
    {0xF800, 0x07E0, 0x001F, 0},      {0x001F, 0x07E0, 0xF800, 0},
    {0x003F, 0x07C0, 0xF800, 0},      {0x0F00, 0x00F0, 0x000F, 0},
    {0xF800, 0x07E0, 0x001F, 0x0001}, {0x7C00, 0x03E0, 0x001F, 0xFFFF},
    {0x0003, 0x001C, 0x00E0, 0},
};
// Each set is red, green, blue and alpha, with 0 for no alpha. Two sets have ten-bit channels, and
// the last has four-bit channels with gaps between them.
const std::vector<std::vector<std::uint32_t>> Masks32 = {
    {0x00FF0000, 0x0000FF00, 0x000000FF, 0},
    {0xFF000000, 0x00FF0000, 0x0000FF00, 0},
    {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
    {0x0000FF00, 0x00FF0000, 0xFF000000, 0},
    {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
    {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF},
    {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
    {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
    {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
    {0x3FF00000, 0x000FFC00, 0x000003FF, 0},
    {0x00FF0000, 0x0000FF00, 0x000000FF, 0x0F000000},
    {0x000F0000, 0x00000F00, 0x0000000F, 0},
};

// The 12-byte header has no fields for compression or a colour count, hence its exceptions in
// generated_files.
const std::uint32_t HeaderSizes[] = {12, 40, 52, 56, 108, 124};

// Every header size, depth and compression at a few widths (odd ones leave
// row padding and part-used bytes), bottom-up and top-down, with full,
// short and absent colour counts and every mask set.
std::vector<std::pair<std::string, Bytes>> generated_files() {
    // One generator serves the whole list, so a new case shifts the random content of those after
    // it. Each call starts from the same seed and returns the same files, which lets two tests
    // share them.
    Random r(20261222);
    std::vector<std::pair<std::string, Bytes>> files;
    const auto add = [&](const BmpLayout& s, const std::string& name) {
        files.emplace_back(name, bmp::build(s));
    };
    for (const std::uint32_t header : HeaderSizes) {
        for (const int width : {1, 3, 6, 9, 33}) {
            const int rows = 1 + static_cast<int>(below(r, 5));
            const std::string base = "header " + std::to_string(header) + ", width " +
                                     std::to_string(width) + ", rows " + std::to_string(rows);
            for (const std::uint16_t bits : {1, 4, 8}) {
                const std::uint32_t full = 1U << bits;
                // Absent, full, short and single. At 1 bit full is 2, so the short count is min(3,
                // 1) = 1 and the single colour comes up twice, with different random contents.
                for (const std::uint32_t used :
                     {0U, full, std::min<std::uint32_t>(3, full - 1), 1U}) {
                    if (header == 12 && used != 0) {
                        continue;
                    }
                    BmpLayout s;
                    s.header_size = header;
                    s.width = width;
                    s.height = rows;
                    s.bits = bits;
                    s.colours_used = used;
                    // A count of 0 in the header means a full table, so that many entries are
                    // stored.
                    s.palette = random_palette(r, used == 0 ? full : used);
                    // Mostly indices the table holds, now and then one past it.
                    const std::uint32_t limit = below(r, 4) == 0 ? full : (used == 0 ? full : used);
                    const auto rows_of = random_rows(r, width, rows, limit);
                    s.pixels = bmp::pack_rows(rows_of, bits);
                    const std::string name = base + ", " + std::to_string(bits) + " bits, " +
                                             std::to_string(used) + " colours";
                    add(s, name);
                    // A negative height marks a top-down picture. The 12-byte header stores its
                    // height unsigned and cannot say so.
                    if (header != 12) {
                        BmpLayout top_down = s;
                        top_down.height = -rows;
                        // Packed again from the same values, because the rows now lie in the file
                        // in the opposite order.
                        top_down.pixels = bmp::pack_rows(rows_of, bits, true);
                        add(top_down, name + ", top-down");
                    }
                    // RLE exists only for 4 and 8 bits. Three streams are drawn per layout, since
                    // a single one may hold few kinds of step.
                    if (header != 12 && bits != 1) {
                        for (int k = 0; k < 3; ++k) {
                            BmpLayout rle = s;
                            rle.compression = bits == 8 ? RLE8 : RLE4;
                            rle.pixels = random_rle(r, bits == 8, width, rows);
                            add(rle, name + ", RLE " + std::to_string(k));
                        }
                    }
                }
            }
            for (const std::uint16_t bits : {16, 24, 32}) {
                // With the 12-byte header only 24 bits are compared here; 32 bits with it is one
                // of the departures tested below.
                if (header == 12 && bits != 24) {
                    continue;
                }
                BmpLayout s;
                s.header_size = header;
                s.width = width;
                s.height = rows;
                s.bits = bits;
                const auto rows_of = random_rows(r, width, rows, 0);
                s.pixels = bmp::pack_rows(rows_of, bits);
                const std::string name = base + ", " + std::to_string(bits) + " bits";
                add(s, name);
                if (header != 12) {
                    BmpLayout top_down = s;
                    top_down.height = -rows;
                    top_down.pixels = bmp::pack_rows(rows_of, bits, true);
                    add(top_down, name + ", top-down");
                }
                // Bit fields belong to 16 and 32 bits only; at 24 bits they are a departure.
                if (bits == 24 || header == 12) {
                    continue;
                }
                // The pixel bytes stay the same for each mask set, so only the reading of them
                // changes.
                for (const auto& masks : bits == 16 ? Masks16 : Masks32) {
                    BmpLayout m = s;
                    m.compression = BITFIELDS;
                    // A 40- or 52-byte header has no room for the alpha mask.
                    m.masks = header < 56
                                  ? std::vector<std::uint32_t>(masks.begin(), masks.begin() + 3)
                                  : masks;
                    std::ostringstream mask_name;
                    mask_name << std::hex << ", masks " << masks[0] << " " << masks[1] << " "
                              << masks[2] << " " << masks[3];
                    add(m, name + mask_name.str());
                }
            }
        }
    }
    // An alpha byte on every pixel, and on none: SDL's alpha repair must not
    // show in the colours.
    for (const std::uint32_t alpha : {0x00000000U, 0x80000000U}) {
        BmpLayout s;
        s.width = 4;
        s.height = 2;
        s.bits = 32;
        auto rows_of = random_rows(r, 4, 2, 0);
        for (auto& row : rows_of) {
            for (auto& v : row) {
                // Replaces the top byte and keeps the 24 random colour bits.
                v = (v & 0xFFFFFF) | alpha;
            }
        }
        s.pixels = bmp::pack_rows(rows_of, 32);
        add(s, "32 bits, alpha " + std::to_string(alpha));
    }
    return files;
}

// Seeded damage: a byte set, a bit flipped, a few bytes of the headers set,
// or the file cut short.
Bytes mutated(const Bytes& file, Random& r) {
    Bytes m = file;
    // The file must not be empty here, as below cannot take 0. The size is read at each call.
    const auto any_place = [&] { return below(r, static_cast<std::uint32_t>(m.size())); };
    const auto header_place = [&] {
        // Within the first 70 bytes lie the 14-byte file header, a 40-byte info header and 16
        // bytes of what follows it.
        return below(r, std::min<std::uint32_t>(static_cast<std::uint32_t>(m.size()), 70));
    };
    // Two chances in five go to the headers, where a changed byte can alter how the whole file is
    // read.
    switch (below(r, 5)) {
    case 0:
        m[any_place()] = static_cast<std::uint8_t>(r());
        break;
    case 1:
        m[any_place()] ^= static_cast<std::uint8_t>(1U << below(r, 8));
        break;
    case 2:
    case 3:
        for (std::uint32_t n = 1 + below(r, 3); n > 0; --n) {
            // Half of the values are 0 to 4, small numbers that often make a valid field, such as
            // a compression of 0 to 3; the other half may be any byte.
            m[header_place()] = below(r, 2) == 0 ? static_cast<std::uint8_t>(r())
                                                 : static_cast<std::uint8_t>(below(r, 5));
        }
        break;
    default:
        // The new size is at most one less than the old, so the file does get shorter, possibly
        // down to nothing.
        m.resize(below(r, static_cast<std::uint32_t>(m.size())));
        break;
    }
    return m;
}

// SDL's allocations while a test counts them; everything else passes
// straight to the allocator SDL had.
struct SdlAllocator {
    SDL_malloc_func malloc_func = nullptr;
    SDL_calloc_func calloc_func = nullptr;
    SDL_realloc_func realloc_func = nullptr;
    SDL_free_func free_func = nullptr;
    std::atomic<int> calls{0};
};
// Global because SDL takes plain function pointers: the lambdas handed to it can capture nothing
// and must find the saved functions here.
SdlAllocator sdl_allocator;

// Counts SDL's allocations from construction to destruction, then puts the saved functions back.
// Only one may live at a time: a second would save the counting functions as the originals, and
// these would then call themselves without end.
class CountedSdlAllocations {
  public:
    CountedSdlAllocations() {
        // Saved before the swap, since the new functions call these from their first use.
        SDL_GetMemoryFunctions(&sdl_allocator.malloc_func, &sdl_allocator.calloc_func,
                               &sdl_allocator.realloc_func, &sdl_allocator.free_func);
        // Frees are passed on but not counted. As the memory still comes from the saved allocator,
        // a block may be allocated before the swap and freed after it, or the other way round.
        SDL_SetMemoryFunctions(
            [](std::size_t n) {
                ++sdl_allocator.calls;
                return sdl_allocator.malloc_func(n);
            },
            [](std::size_t n, std::size_t size) {
                ++sdl_allocator.calls;
                return sdl_allocator.calloc_func(n, size);
            },
            [](void* p, std::size_t n) {
                ++sdl_allocator.calls;
                return sdl_allocator.realloc_func(p, n);
            },
            [](void* p) { sdl_allocator.free_func(p); });
    }
    ~CountedSdlAllocations() {
        SDL_SetMemoryFunctions(sdl_allocator.malloc_func, sdl_allocator.calloc_func,
                               sdl_allocator.realloc_func, sdl_allocator.free_func);
    }
    // A copy's destructor would take the counting functions away while the first object still
    // relied on them.
    CountedSdlAllocations(const CountedSdlAllocations&) = delete;
    CountedSdlAllocations& operator=(const CountedSdlAllocations&) = delete;

    // Reads the count and sets it back to 0 in one step, so the next call reports only what came
    // in between.
    int take() { return sdl_allocator.calls.exchange(0); }
};

} // namespace

TEST(BmpDecoder, EveryCommittedPictureAndFuzzSeedDecodesAsSdlDecodesIt) {
    const std::vector<fs::path> pictures = bmp_files_under(SourceDir / "pics");
    // A floor on the number found, since an empty or moved folder would pass the loop without a
    // single comparison.
    EXPECT_GE(pictures.size(), 240U);
    Tally tally;
    for (const fs::path& p : pictures) {
        expect_as_sdl(file_bytes(p), p.string(), tally);
    }
    // expect_as_sdl is also content when both sides refuse a file, so only this shows that every
    // picture was decoded.
    EXPECT_EQ(tally.refused, 0);

    const std::vector<fs::path> seeds = bmp_files_under(SourceDir / "fuzz/corpus/bmp");
    EXPECT_GE(seeds.size(), 12U);
    Tally seed_tally;
    for (const fs::path& p : seeds) {
        expect_as_sdl(file_bytes(p), p.string(), seed_tally);
    }
    EXPECT_EQ(seed_tally.refused, 0);
}

TEST(BmpDecoder, GeneratedFilesOfEveryDepthCompressionAndHeaderDecodeAsSdlDecodesThem) {
    Tally tally;
    for (const auto& [name, file] : generated_files()) {
        expect_as_sdl(file, name, tally);
    }
    // Enough of both kinds to mean something.
    EXPECT_GT(tally.decoded, 1500);
    EXPECT_GT(tally.refused, 200);
}

TEST(BmpDecoder, DamagedFilesDecodeAsSdlDecodesThemOrAreRefusedByBoth) {
    std::vector<std::pair<std::string, Bytes>> bases;
    const std::vector<std::pair<std::string, Bytes>> generated = generated_files();
    // Every third generated file, which keeps the number of bases down while still reaching
    // through the whole list.
    for (std::size_t i = 0; i < generated.size(); i += 3) {
        bases.push_back(generated[i]);
    }
    for (const fs::path& p : bmp_files_under(SourceDir / "fuzz/corpus/bmp")) {
        bases.emplace_back(p.string(), file_bytes(p));
    }
    bases.emplace_back("pics/gfx/Z9.bmp", file_bytes(SourceDir / "pics/gfx/Z9.bmp"));
    // Shared by all the bases in turn, so the damage done to one file depends on how many came
    // before it.
    Random r(42);
    Tally tally;
    // Division rounds down, so one more per file takes the total past 4000 whatever the number of
    // bases: 700 bases would get 5 + 1 = 6 each, 4200 in all.
    const int per_file = 4000 / static_cast<int>(bases.size()) + 1;
    for (const auto& [name, file] : bases) {
        for (int k = 0; k < per_file; ++k) {
            expect_as_sdl(mutated(file, r), name + ", damage " + std::to_string(k), tally);
        }
    }
    EXPECT_GT(tally.decoded + tally.refused, 4000);
    // Both outcomes must be common: damage that nearly always led to a refusal would compare few
    // pixels.
    EXPECT_GT(tally.decoded, 1000);
    EXPECT_GT(tally.refused, 1000);
}

TEST(BmpDecoder, RleEdgeCasesDecodeAsSdlDecodesThem) {
    const Color Red = clRed;
    const Color Blue = rgb(0, 0, 255);
    // A two-colour RLE8 layout. Index 0 is Blue and index 1 is Red, so pixels a stream never
    // writes, which stay at index 0, show as Blue in the expected pictures.
    const auto rle8 = [&](std::int32_t width, std::int32_t height, Bytes stream) {
        BmpLayout s;
        s.width = width;
        s.height = height;
        s.bits = 8;
        s.compression = RLE8;
        s.colours_used = 2;
        s.palette = {Blue, Red};
        s.pixels = std::move(stream);
        return s;
    };
    struct Case {
        const char* name;
        BmpLayout layout;
        std::optional<PixelBuffer> expected; // none: refused
    };
    PixelBuffer into_row_below(3, 2, Blue);
    into_row_below.fill_rect(0, 0, 3, 2, Red);
    // The one pixel the run of six does not reach: 3 fall on the top row and 1 in the padding,
    // leaving 2 for this row, at x 0 and 1.
    into_row_below.set_pixel(2, 1, Blue);
    PixelBuffer beyond_table(3, 1, Blue);
    // Index 5 in a table of two colours comes out black.
    beyond_table.set_pixel(1, 0, clBlack);
    // 10 000 000 pixels a row: 255 rows up is 2 550 000 000 bytes, which
    // wraps to 1 744 967 296 bytes down; 174 line ends bring the run back.
    Bytes wrapped_delta = {0, 2, 0, 255};
    for (int i = 0; i < 174; ++i) {
        wrapped_delta.insert(wrapped_delta.end(), {0, 0});
    }
    wrapped_delta.insert(wrapped_delta.end(), {10, 1, 0, 1});
    PixelBuffer wrapped(10000000, 1, Blue);
    // 1 744 967 296 bytes down less 174 rows of 10 000 000 leaves 4 967 296, where the run of ten
    // starts. The right edge is exclusive.
    wrapped.fill_rect(4967296, 0, 4967306, 1, Red);
    // The high half of a byte comes first, so 0x10, 0x11, 0x01 give the indices 1, 0, 1, 1, 0; the
    // sixth half is unused. The 0 after them pads three bytes to four, and 0, 1 ends the bitmap.
    BmpLayout rle4 = rle8(5, 1, {0, 5, 0x10, 0x11, 0x01, 0, 0, 1});
    rle4.bits = 4;
    rle4.compression = RLE4;
    PixelBuffer rle4_expected(5, 1, Red);
    rle4_expected.set_pixel(1, 0, Blue);
    rle4_expected.set_pixel(4, 0, Blue);
    const Case cases[] = {
        // Top row first: the bottom row's end, then six pixels from the top
        // row's start: three on it, one in the padding, two on the row below.
        {"a run past the row's end", rle8(3, 2, {0, 0, 6, 1, 0, 1}), into_row_below},
        {"a delta past the top row", rle8(3, 2, {0, 2, 0, 5, 3, 1, 0, 1}), PixelBuffer(3, 2, Blue)},
        {"an index beyond the colour table", rle8(3, 1, {0, 3, 0, 5, 0, 0, 0, 1}), beyond_table},
        {"no end of bitmap", rle8(3, 1, {3, 1}), std::nullopt},
        {"cut off inside an absolute stretch", rle8(3, 1, {0, 3, 1, 1}), std::nullopt},
        {"RLE4, an odd absolute stretch and its padding", rle4, rle4_expected},
        {"a delta's row count times the row size wraps", rle8(10000000, 1, wrapped_delta), wrapped},
    };
    Tally tally;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = bmp::build(c.layout);
        // This compares the game with SDL; the lines below compare it with the picture worked out
        // by hand, so a case also fails when both decoders agree on something else.
        expect_as_sdl(file, c.name, tally);
        std::string error;
        const std::optional<PixelBuffer> ours = decoded(file, error);
        // Must stop here on a mismatch, since c.expected is read below whenever ours holds a
        // picture.
        ASSERT_EQ(ours.has_value(), c.expected.has_value()) << error;
        if (ours) {
            EXPECT_TRUE(*ours == *c.expected) << first_difference(*ours, *c.expected);
        }
    }
}

TEST(BmpDecoder, TenBitChannelsAreRefused) {
    // SDL would widen them through a table it does not have.
    BmpLayout s;
    // Large enough to hold the fourth mask, which a 40-byte header has no room for.
    s.header_size = 108;
    s.bits = 32;
    s.compression = BITFIELDS;
    s.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000};
    s.pixels = {1, 2, 3, 4};
    try {
        decode_bmp(bmp::build(s));
        // Reached only when decode_bmp returns instead of throwing.
        ADD_FAILURE() << "decoded";
    } catch (const PlatformError& e) {
        EXPECT_STREQ(e.what(), "Bitmap ist ungültig");
    }
}

TEST(BmpDecoder, EachDepartureFromSdlIsAFileSdlLoadsAndTheGameRefuses) {
    // A small layout that each case below changes in one or a few fields. The palette is stored
    // only for depths that use one, and the four pixel bytes make one padded row.
    const auto layout = [](std::uint16_t bits, std::uint32_t compression = 0) {
        BmpLayout s;
        s.bits = bits;
        s.compression = compression;
        if (bits <= 8) {
            s.colours_used = 2;
            s.palette = {clRed, rgb(0, 0, 255)};
        }
        s.pixels = {1, 2, 3, 0};
        return s;
    };
    struct Case {
        const char* name;
        // Tied to the order of that table: moving an entry there means renumbering the cases here.
        std::size_t departure; // index into sdl_bmp::Departures
        BmpLayout layout;
    };
    BmpLayout beyond_budget = layout(1);
    // One column more than 4096 by 4096.
    beyond_budget.width = 4097;
    beyond_budget.height = 4096;
    // Rows of 1-bit pixels are padded to 32 bits: (4097 + 31) / 32 * 4 is 516 bytes, times 4096
    // rows is 2 113 536. With all the pixel data there, the size is the only thing to refuse.
    beyond_budget.pixels.assign(std::size_t{4097 + 31} / 32 * 4 * 4096, 0);
    BmpLayout os2_header = layout(24);
    os2_header.header_size = 64;
    BmpLayout two_bits = layout(2);
    BmpLayout core_32_bits = layout(32);
    core_32_bits.header_size = 12;
    core_32_bits.palette.clear();
    BmpLayout top_down_rle = layout(8, RLE8);
    top_down_rle.height = -1;
    top_down_rle.pixels = {1, 1, 0, 1};
    BmpLayout three_colours_in_one_bit = layout(1);
    three_colours_in_one_bit.colours_used = 3;
    three_colours_in_one_bit.palette.push_back(clBlack);
    BmpLayout short_table = layout(8);
    // 0 in the header means all 256 colours, while the palette still stores two.
    short_table.colours_used = 0;
    BmpLayout pixels_in_header = layout(24);
    // A 14-byte file header and a 40-byte info header end at byte 54, so 50 points back into them.
    pixels_in_header.pixel_offset = 50;
    BmpLayout no_last_padding = layout(4);
    // A single byte where a padded row takes four.
    no_last_padding.pixels = {0x10};
    BmpLayout rle4_at_8_bits = layout(8, RLE4);
    rle4_at_8_bits.pixels = {1, 1, 0, 1};
    BmpLayout masks_at_24_bits = layout(24, BITFIELDS);
    masks_at_24_bits.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
    BmpLayout zero_mask = layout(32, BITFIELDS);
    zero_mask.masks = {0, 0x0000FF00, 0x000000FF};
    BmpLayout ten_bits = layout(32, BITFIELDS);
    ten_bits.header_size = 108;
    ten_bits.masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000};
    const Case cases[] = {
        {"4097 by 4096 pixels", 0, beyond_budget},
        {"a 64-byte OS/2 header", 1, os2_header},
        {"2 bits per pixel", 2, two_bits},
        {"32 bits with a 12-byte header", 2, core_32_bits},
        {"compression 6", 3, layout(24, 6)},
        {"bit fields at 24 bits", 3, masks_at_24_bits},
        {"RLE4 at 8 bits", 3, rle4_at_8_bits},
        {"RLE8 top-down", 4, top_down_rle},
        {"three colours at 1 bit", 5, three_colours_in_one_bit},
        {"256 colours, two stored", 6, short_table},
        {"pixels at byte 50", 7, pixels_in_header},
        {"one 4-bit byte without padding", 8, no_last_padding},
        {"a red mask of zero", 9, zero_mask},
        {"10-10-10-2", 10, ten_bits},
    };
    // One flag per departure, sized from the table itself, so an entry added there without a case
    // here fails at the end.
    std::vector<bool> shown(std::size(sdl_bmp::Departures), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = bmp::build(c.layout);
        // Checked first, because a file that SDL refuses too would be no departure.
        EXPECT_TRUE(sdl_bmp::load(file)) << "SDL refuses it: " << SDL_GetError();
        std::string error;
        EXPECT_FALSE(decoded(file, error)) << "the game decodes it";
        EXPECT_EQ(error, "Bitmap ist ungültig");
        const sdl_bmp::Departure* d = sdl_bmp::departure(file);
        // Stops here on null, since the next check reads d->what for its message.
        ASSERT_NE(d, nullptr);
        // Compares addresses, so the file must fall under the very entry the case names and not
        // just under some departure.
        EXPECT_EQ(d, &sdl_bmp::Departures[c.departure]) << d->what;
        shown.at(c.departure) = true;
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), false), 0) << "a departure without a case";
}

TEST(BmpDecoder, TheReferenceDecodesThroughSdlAndTheGameDecoderNever) {
    const Bytes file = file_bytes(SourceDir / "fuzz/corpus/bmp/rle8.bmp");
    {
        CountedSdlAllocations counted;
        // Shows that the counter works: without a count above 0 here, the 0 expected of the game's
        // decoder below would prove nothing.
        EXPECT_TRUE(sdl_bmp::reference(file).picture);
        // Also sets the count back to 0, so that the next one covers decode_bmp alone.
        EXPECT_GT(counted.take(), 0) << "the reference path did not go through SDL";
        decode_bmp(file);
        EXPECT_EQ(counted.take(), 0) << "the game's decoder called into SDL";
    }
    // Nor do the decoder's and the loader's sources know of SDL.
    for (const char* source :
         {"src/codec/bmp_decoder.h", "src/codec/bmp_decoder.cpp", "src/codec/bmp_header.h",
          "src/codec/bmp_header.cpp", "src/engine/bmp_loader.h", "src/engine/bmp_loader.cpp"}) {
        const std::string text = test_files::read_file(SourceDir / source);
        // An empty text would pass the search below without having looked at anything.
        ASSERT_FALSE(text.empty()) << source;
        // Searches the plain text, so even a comment that mentions SDL fails.
        EXPECT_EQ(text.find("SDL"), std::string::npos) << source;
    }
}
