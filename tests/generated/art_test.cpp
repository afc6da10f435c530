// The committed art and sample level: every catalogue picture is there under
// its exact name, is a valid 24-bit bitmap keyed on white, lines up with
// where the game draws it, and is exactly what the generator draws; the
// sample level starts cleanly and its first punch cracks a stone.
#include "art_writer.h"
#include "backend/common/window_icon.h"
#include "catalogue_pictures.h"
#include "codec/bmp_decoder.h"
#include "codec/bmp_writer.h"
#include "content/player_front_view.h"
#include "content/sprite_catalogue.h"
#include "icon_picture.h"
#include "platform/file_lookup.h"
#include "platform/output_files.h"
#include "player_pictures.h"
#include "session/main_form.h"
#include "state/virtual_keys.h"
#include "support/read_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using test_files::CurrentDirectory;
using test_files::read_file;
using test_files::TempFolder;

// Committed files are resolved against this root, which the build passes in as a macro, so these
// tests don't depend on the folder they are started from. Only the sample level test needs a
// particular current directory, and its fixture sets that itself.
const fs::path SourceDir = TOWNGAME_SOURCE_DIR;

// The span only views the string's bytes, so the string has to live until decoding ends. A
// temporary passed straight from read_file does, since it lasts to the end of the full expression.
PixelBuffer decode(const std::string& bytes) {
    return decode_bmp(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Every committed picture, decoded, by list and slot.
const std::map<std::pair<std::string, int>, PixelBuffer>& committed_pictures() {
    // The function-local static decodes the whole catalogue once, on the first call, and later
    // calls share the map. If a file can't be read or decoded and the lambda throws, the static
    // stays uninitialised and the next call starts over.
    static const auto pictures = [] {
        std::map<std::pair<std::string, int>, PixelBuffer> m;
        for (const CatalogueEntry& e : sprite_catalogue()) {
            m[{e.list, e.slot}] = decode(read_file(exact_game_path(e.path, SourceDir)));
        }
        return m;
    }();
    return pictures;
}

// A list and slot that the catalogue doesn't hold make at() throw, which fails the calling test
// instead of handing it a blank picture.
const PixelBuffer& picture(const std::string& list, int slot) {
    return committed_pictures().at({list, slot});
}

// The picture must not be empty: a width or height of 0 would make the last column or row -1.
bool corners_white(const PixelBuffer& p) {
    const int r = p.width() - 1;
    const int b = p.height() - 1;
    return p.pixel(0, 0) == clWhite && p.pixel(r, 0) == clWhite && p.pixel(0, b) == clWhite &&
           p.pixel(r, b) == clWhite;
}

long count_of(const PixelBuffer& p, Color c) {
    return std::count(p.pixels().begin(), p.pixels().end(), c);
}

TEST(ArtFiles, EveryCataloguePictureIsA24BitBitmapUnderItsExactName) {
    for (const CatalogueEntry& e : sprite_catalogue()) {
        SCOPED_TRACE(e.list + " slot " + std::to_string(e.slot) + ": " + e.path);
        const fs::path file = exact_game_path(e.path, SourceDir);
        ASSERT_TRUE(fs::is_regular_file(file)) << file << " is missing";
        EXPECT_EQ(find_game_file(e.path, SourceDir), file) << "the game finds another file";
        const std::string bytes = read_file(file);
        // A bitmap's 14-byte file header and 40-byte info header make 54 bytes. The check has to
        // be fatal, because the next line indexes into them.
        ASSERT_GE(bytes.size(), 54u);
        // The bit count is a little-endian 16-bit field 14 bytes into the info header, so its low
        // byte is at 14 + 14 = 28.
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24) << "bits per pixel";

        PixelBuffer p;
        ASSERT_NO_THROW(p = decode(bytes));
        // Fatal, because the corner test below reads pixels at width - 1 and height - 1.
        ASSERT_FALSE(p.empty());
        if (e.list == "wald" && e.slot == 1) {
            EXPECT_EQ(count_of(p, clWhite), 0) << "the ground tile is drawn without key colour";
        } else {
            EXPECT_TRUE(corners_white(p)) << "a keyed picture's background is white";
            const bool space = e.list == "gfx" && e.slot == 56;
            // Two truth values are compared, so this fails both ways: when another picture is
            // entirely white, and when the space glyph has a mark in it.
            EXPECT_EQ(count_of(p, clWhite) == static_cast<long>(p.pixels().size()), space)
                << "only the space glyph shows nothing";
        }
    }
}

TEST(ArtFiles, PicturesLineUpWithWhereTheGameDrawsThem) {
    const auto size_is = [](const PixelBuffer& p, int w, int h) {
        return p.width() == w && p.height() == h;
    };
    for (int slot = 1; slot <= 88; ++slot) {
        // Slots 33 to 60 are 100 pixels high, the rest 60; the width is 40 for both.
        const bool jump = slot >= 33 && slot <= 60;
        EXPECT_TRUE(size_is(picture("player1", slot), 40, jump ? 100 : 60)) << "player1 " << slot;
    }
    EXPECT_TRUE(size_is(picture("wald", 1), 40, 40)) << "the ground grid is 40 pixels";
    for (int slot = 17; slot <= 25; ++slot) {
        EXPECT_TRUE(size_is(picture("wald", slot), 39, 39)) << "walls sit on the 39 grid";
    }
    // Every enemy frame has the size of item 1, which is the enemy's body.
    for (int slot = 1; slot <= 7; ++slot) {
        EXPECT_TRUE(size_is(picture("Enemy", slot), picture("Enemy", 1).width(),
                            picture("Enemy", 1).height()))
            << "Enemy " << slot;
    }
    for (int slot = 0; slot <= 13; ++slot) {
        EXPECT_LE(picture("gfx", slot).width(), 10) << "digit Z" << slot << " overlaps the next";
    }
    for (int slot = 18; slot <= 118; ++slot) {
        EXPECT_EQ(picture("gfx", slot).height(), picture("gfx", 18).height()) << "glyph " << slot;
    }
    for (int slot : {15, 17}) {
        EXPECT_GE(picture("gfx", slot).width(), 600) << "dialogue frame piece " << slot;
    }

    // Drawn at (200, 10), the HUD's bars run from screen x 209 to 309 on
    // rows 33 to 37 and 40 to 44, so that the black covers eat them from
    // the right: one colour along each bar row, another just beyond.
    const PixelBuffer& hud = picture("gfx", 14);
    // A picture row is its screen row less 10, so rows 23 to 27 are screen rows 33 to 37 and rows
    // 30 to 34 are 40 to 44. Column 9 is likewise screen x 209.
    for (int y : {23, 24, 25, 26, 27, 30, 31, 32, 33, 34}) {
        const Color bar = hud.pixel(9, y);
        EXPECT_NE(bar, clWhite);
        // Both ends count, so a bar is 101 pixels wide. The assertion is fatal so that a broken
        // row is reported once and not for each of its pixels.
        for (int x = 9; x <= 109; ++x) {
            ASSERT_EQ(hud.pixel(x, y), bar) << "bar row " << y << " at x " << x;
        }
        EXPECT_NE(hud.pixel(8, y), bar) << "bar row " << y << " starts early";
        EXPECT_NE(hud.pixel(110, y), bar) << "bar row " << y << " runs on";
    }
    // The loop above compares pixels only within a row. These lines compare neighbouring rows, so
    // a bar that is too tall shows up as well.
    EXPECT_NE(hud.pixel(50, 22), hud.pixel(50, 23)) << "the first bar starts on row 23";
    EXPECT_NE(hud.pixel(50, 28), hud.pixel(50, 27)) << "the first bar ends on row 27";
    EXPECT_NE(hud.pixel(50, 35), hud.pixel(50, 34)) << "the second bar ends on row 34";
}

TEST(ArtFiles, GeneratorReproducesTheCommittedFilesByteForByte) {
    TempFolder out;
    artgen::write_art(out.path());
    std::set<fs::path> drawn;
    for (const CatalogueEntry& e : sprite_catalogue()) {
        const fs::path fresh = exact_game_path(e.path, out.path());
        // Paths are stored relative to their root, since the fresh files and the committed ones
        // lie in different folders and the two sets are compared at the end.
        drawn.insert(fs::relative(fresh, out.path()));
        const std::string bytes = read_file(fresh);
        ASSERT_EQ(bytes, read_file(exact_game_path(e.path, SourceDir)))
            << e.path << " differs from what the generator draws; run the artgen target";
        // The game's loader reads back exactly the drawn pixels, whatever
        // row padding the width needs.
        ASSERT_TRUE(decode(bytes) == artgen::catalogue_picture(e)) << e.path;
    }
    EXPECT_EQ(read_file(artgen::front_view_source_path(out.path())),
              read_file(artgen::front_view_source_path(SourceDir)))
        << "the built-in front view differs from what the generator writes";
    EXPECT_EQ(read_file(artgen::window_icon_source_path(out.path())),
              read_file(artgen::window_icon_source_path(SourceDir)))
        << "the window's icon differs from what the generator writes";

    // Nothing stale: the committed pics folder holds exactly these files.
    std::set<fs::path> committed;
    // Walking the folder finds files that the catalogue doesn't name, which the loop above can't
    // see. As the sets must be equal, a picture added by hand fails here until the catalogue lists
    // it.
    for (const auto& f : fs::recursive_directory_iterator(SourceDir / "pics")) {
        if (f.is_regular_file()) {
            committed.insert(fs::relative(f.path(), SourceDir));
        }
    }
    EXPECT_EQ(committed, drawn);
}

// The test before this one compares the generated source text; this one compares the pixels the
// compiled function returns with the figure drawn in memory.
TEST(ArtFiles, BuiltInFrontViewIsTheGeneratorsFigure) {
    const PixelBuffer p = player_front_view();
    EXPECT_EQ(p.width(), 40);
    EXPECT_EQ(p.height(), 60);
    EXPECT_TRUE(p == artgen::player_front_picture());
    EXPECT_TRUE(corners_white(p));
}

TEST(ArtFiles, TheWindowsIconIsTheGeneratorsIcon) {
    const PixelBuffer p = window_icon();
    EXPECT_EQ(p.width(), artgen::WindowIconSize);
    EXPECT_EQ(p.height(), artgen::WindowIconSize);
    EXPECT_TRUE(p == artgen::icon_picture(artgen::WindowIconSize));
    EXPECT_TRUE(corners_white(p));
}

// The temporary folder exists but its subfolder is never created, so opening the file has to fail.
// An exception of another type isn't caught here and fails the test too.
TEST(ArtFiles, WritingIntoAMissingFolderNamesTheFile) {
    TempFolder out;
    const fs::path file = out.path() / "no such folder" / "x.bmp";
    try {
        write_whole_file(file, encode_bmp(PixelBuffer(3, 2, clRed)), "bitmap file");
        FAIL() << "no error";
    } catch (const OutputError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
}

// Starts the game from the repository root as a player would.
class SampleLevel : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse. The current directory is therefore
    // set before the form exists, and the state and error list outlive the form that uses them.
    CurrentDirectory here_{SourceDir};
    GameState state_;
    std::vector<std::string> errors_;
    TForm1 form_{state_, [this](const std::string& m) { errors_.push_back(m); }};

    void tick() {
        form_.dispatch([this] { form_.Timer1Timer(); });
    }
    // The caller supplies the time in microseconds, so the test runs on a made-up clock and never
    // waits.
    void frame(std::int64_t now_us) {
        form_.dispatch([this, now_us] { form_.DXTimer1Timer(now_us); });
    }
};

TEST_F(SampleLevel, StartsCleanlyAndTheFirstPunchCracksAStone) {
    form_.show(0);
    // The message is evaluated only when the assertion fails, so front() isn't called on an empty
    // list.
    ASSERT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(form_.Caption, state_.DialogText);
    EXPECT_FALSE(state_.DialogText.empty());
    frame(0);

    // Eleven elements let the stones keep their own indices 1 to 10; element 0 is unused.
    std::vector<std::int32_t> before(11);
    for (int n = 1; n <= 10; ++n) {
        before[n] = state_.StoneT[n];
    }
    // The key stays down over three ticks, each followed by a frame, and is released before the
    // stones are compared.
    form_.FormKeyDown(VkS);
    for (int t = 1; t <= 3; ++t) {
        tick();
        frame(t * 100'000);
    }
    form_.FormKeyUp(VkS);
    int cracked = 0;
    for (int n = 1; n <= 10; ++n) {
        // Only a change from 3 to 4 counts as a crack. A stone that began with another value is
        // ignored.
        if (before[n] == 3 && state_.StoneT[n] == 4) {
            ++cracked;
        }
    }
    EXPECT_EQ(cracked, 1) << "a breakable stone stands one punch to the right of the start";

    // Enemy 1 comes for the player; every frame is drawn and flipped.
    const std::int32_t gap = state_.EnemyX[1] - state_.PlayerX;
    for (int t = 4; t <= 20; ++t) {
        tick();
        frame(t * 100'000);
    }
    // The difference is signed, so a smaller value means the enemy moved left relative to the
    // player.
    EXPECT_LT(state_.EnemyX[1] - state_.PlayerX, gap);
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // One frame at time 0, three during the punch and 17 for t from 4 to 20 make 21 flips.
    EXPECT_EQ(form_.DXDraw1.flip_count(), 21);
}

} // namespace
