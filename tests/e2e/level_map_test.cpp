// The level map: pixel for pixel the picture composed here from the same
// item pictures at the tile grid's and world positions, sized to everything
// plus the margin; framed objects that raise; the size limit; --map's file.
#include "level_tools/level_map.h"
#include "session/main_form.h"
#include "support/run_command.h"
#include "support/sdl_png_reference.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using test_files::CurrentDirectory;
using test_files::TempFolder;

namespace {

// Copies the item's drawn pixels (colour key respected) into `dest` at
// (x, y), clipped to `dest`.
void overlay(PixelBuffer& dest, const TPictureCollectionItem& item, long long x, long long y) {
    // The picture is read through a pointer that the next line requires to be set. ASSERT_NE
    // returns from this helper alone, so without a picture the failure is recorded, nothing is
    // laid and the calling test runs on.
    const PixelBuffer* p = item.picture();
    ASSERT_NE(p, nullptr);
    for (int py = 0; py < p->height(); ++py) {
        for (int px = 0; px < p->width(); ++px) {
            const Color c = p->pixel(px, py);
            const long long dx = x + px;
            const long long dy = y + py;
            // The bounds are tested on the wide sums before the casts to int below, so a picture
            // hanging over the edge loses just its outer pixels. The colour key counts only when
            // the item is marked Transparent; otherwise a pixel of that colour is copied too.
            if (dx >= 0 && dx < dest.width() && dy >= 0 && dy < dest.height() &&
                !(item.Transparent && c == item.TransparentColor)) {
                dest.set_pixel(static_cast<int>(dx), static_cast<int>(dy), c);
            }
        }
    }
}

// The game started on `level` with the committed pictures.
class StartedLevel {
  public:
    // The work is done in the body because `form` is declared before `folder_`: in an initialiser
    // list the folder would not exist yet when the form needs its paths. `here` lives to the end
    // of the body, so both building the form and show(0) run under that current folder.
    explicit StartedLevel(const std::string& level) {
        folder_.write("level.ini", level);
        folder_.write("npc.txt", "Hallo");
        CurrentDirectory here(TOWNGAME_SOURCE_DIR);
        form = std::make_unique<TForm1>(
            state, [this](const std::string& m) { errors.push_back(m); },
            ContentFiles{GameFile::given(folder_.path() / "level.ini"),
                         GameFile::given(folder_.path() / "npc.txt")});
        form->show(0);
    }

    GameState state;
    std::vector<std::string> errors;
    // Declared after `state` and `errors`, which its constructor is handed, so that it is
    // destroyed before them.
    std::unique_ptr<TForm1> form;

  private:
    TempFolder folder_;
};

bool on_grid(long long picture_coordinate, std::int32_t scroll) {
    // A coordinate is on a line when it lies a whole number of 39-pixel cells from the scroll, on
    // either side. With a scroll of 50, coordinate 11 differs by -39 and is on a line; 5 differs
    // by -45, remainder -6, which becomes 33 and is not.
    return ((picture_coordinate - scroll) % 39 + 39) % 39 == 0;
}

} // namespace

// Builds a second picture layer by layer from the same item pictures, then compares the content
// area pixel by pixel and uses the differences left in the margin to find the labels.
TEST(LevelMap, IsTheItemPicturesAtTheirGridPlacesOverTheGroundAndGrid) {
    // A stone off the ground to the left and below, one on it, a wall, two
    // enemies (one off to the right), the player.
    StartedLevel game("[Allg]\npos_x=300\npos_y=200\n"
                      "[Stone]\nX1=5\nY1=4\nT1=1\nX2=-2\nY2=23\nT2=5\n"
                      "[Wall]\nX1=10\nY1=2\nT1=5\nG1=3\n"
                      "[enemy]\nX1=600\nY1=300\nT1=1\nE1=3\nX2=900\nY2=100\nT2=1\nE2=1\n");
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(game.errors.empty()) << game.errors.front();
    const FormImageLists lists = game.form->lists();
    const LevelMap map = draw_level_map(game.state, lists);
    EXPECT_TRUE(map.problems.empty());

    // Everything spans x from stone 2 (-78) to enemy 2's right edge, y from
    // the ground's top to stone 2's bottom edge.
    const int enemy_w = lists.Enemy.item(6).width();
    // A stone of type T is drawn with wald picture 10 + T: type 5 gives 15 here, and type 99 gives
    // the 109 refused in the next test.
    const int stone_h = lists.wald.item(15).height();
    const long long left = -78;
    const long long right = 900 + enemy_w;
    // Row 23 starts at 23 * 39 = 897, below the last ground row, which starts at 20 * 40 = 800.
    const long long bottom = 23 * 39 + stone_h;
    ASSERT_EQ(map.picture.width(), right - left + 2 * MapMargin);
    ASSERT_EQ(map.picture.height(), bottom - 0 + 2 * MapMargin);
    const std::int32_t sx = map.scroll_x;
    const std::int32_t sy = map.scroll_y;
    // The scroll is what is added to a world position to get a picture position: stone 2 at x -78
    // lands exactly at MapMargin.
    EXPECT_EQ(sx, MapMargin - left);
    EXPECT_EQ(sy, MapMargin);

    PixelBuffer expected(map.picture.width(), map.picture.height());
    // The ground is 21 by 21 tiles, both ends included, in steps of 40 pixels, while the grid and
    // the stones and walls go by 39. The two drift apart by a pixel per cell, so the steps must
    // not be merged.
    for (int c = 0; c <= 20; ++c) {
        for (int r = 0; r <= 20; ++r) {
            overlay(expected, lists.wald.item(1), c * 40 + sx, r * 40 + sy);
        }
    }
    // The tint reads the pixel beneath it, so it has to follow the ground and precede the objects.
    // A crossing of two lines is tinted twice. The lines run through the margin as well, which the
    // label counts below depend on.
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (on_grid(x, sx)) {
                expected.set_pixel(x, y, map_grid_tint(expected.pixel(x, y)));
            }
            if (on_grid(y, sy)) {
                expected.set_pixel(x, y, map_grid_tint(expected.pixel(x, y)));
            }
        }
    }
    // The objects follow index by index: stone 1, wall 1, enemy 1, then stone 2 and enemy 2, with
    // the player last.
    overlay(expected, lists.wald.item(11), 5 * 39 + sx, 4 * 39 + sy);
    overlay(expected, lists.wald.item(19), 10 * 39 + sx, 2 * 39 + sy);
    overlay(expected, lists.Enemy.item(6), 600 + sx, 300 + sy);
    overlay(expected, lists.wald.item(15), -2 * 39 + sx, 23 * 39 + sy);
    overlay(expected, lists.Enemy.item(6), 900 + sx, 100 + sy);
    // wald picture 0 lies 35 pixels below the player's pos_y of 200 and goes down first, so that
    // the player's picture covers it where they overlap.
    overlay(expected, lists.wald.item(0), 300 + sx, 235 + sy);
    overlay(expected, lists.player1.item(62), 300 + sx, 200 + sy);

    // Counting gives one failure with a total instead of one for each wrong pixel.
    int differing = 0;
    for (long long y = map.content.top; y < map.content.bottom; ++y) {
        for (long long x = map.content.left; x < map.content.right; ++x) {
            differing += map.picture.pixel(static_cast<int>(x), static_cast<int>(y)) !=
                         expected.pixel(static_cast<int>(x), static_cast<int>(y));
        }
    }
    EXPECT_EQ(differing, 0);

    // The numbers sit in the margin: above column 0's line and beside row
    // 5's, never over the content.
    const auto inked = [&](long long x0, long long y0, long long x1, long long y1) {
        // The composed picture has no numbers, so a pixel in the margin that differs from it is
        // ink of a label. The end coordinates are exclusive.
        int n = 0;
        for (long long y = y0; y < y1; ++y) {
            for (long long x = x0; x < x1; ++x) {
                n += map.picture.pixel(static_cast<int>(x), static_cast<int>(y)) !=
                     expected.pixel(static_cast<int>(x), static_cast<int>(y));
            }
        }
        return n;
    };
    EXPECT_GT(inked(sx - 10, 0, sx + 10, MapMargin), 0);
    EXPECT_GT(inked(0, 5 * 39 + sy - 10, MapMargin, 5 * 39 + sy + 10), 0);
    // Column 1 carries no number, and its grid line is in both pictures, so nothing may differ
    // there.
    EXPECT_EQ(inked(sx + 1 * 39 - 8, 0, sx + 1 * 39 + 8, MapMargin), 0);
}

TEST(LevelMap, FramesWhatRaisesAndRefusesPastTheLimit) {
    StartedLevel raising("[Stone]\nX1=2\nY1=2\nT1=99\n[enemy]\nX1=100\nY1=100\nT1=2\nE1=1\n");
    const LevelMap map = draw_level_map(raising.state, raising.form->lists());
    // Fatal, since the two entries are indexed right after.
    ASSERT_EQ(map.problems.size(), 2u);
    EXPECT_EQ(map.problems[0], "stone 1: Listenindex überschreitet das Maximum (109): wald hat "
                               "die Einträge 0 bis 25");
    // Enemy type 1 uses picture 6 and type 2 asks for 12, one past the last.
    EXPECT_EQ(map.problems[1], "enemy 1: Listenindex überschreitet das Maximum (12): Enemy hat die "
                               "Einträge 0 bis 11");
    EXPECT_EQ(map.picture.pixel(2 * 39 + map.scroll_x, 2 * 39 + map.scroll_y), MapMarker);
    // The frame is 39 pixels wide, so an offset of 38 is its last pixel: the far corner here, the
    // near corner for the stone above.
    EXPECT_EQ(map.picture.pixel(100 + map.scroll_x + 38, 100 + map.scroll_y + 38), MapMarker);

    // Column 300 starts at 300 * 39 = 11700. The resulting 11836 by 936 is about 11 megapixels, so
    // it is the limit on a side that refuses it, not the one on the total.
    StartedLevel far("[Stone]\nX1=300\nY1=1\nT1=1\n");
    try {
        draw_level_map(far.state, far.form->lists());
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "no limit";
    } catch (const MapTooLarge& e) {
        EXPECT_EQ(std::string(e.what()),
                  "the map would be 11836 x 936 pixels, past the limit of 8192 on a side and 32 "
                  "megapixels in all; farthest out is stone 1, at pixel (11700, 39)");
    }
}

// --map draws in bands of rows: any band height stacks up to the whole
// picture, with its labels, grid and framed objects cut at no seam, and
// each band notes the problems alike.
TEST(LevelMap, BandsStackUpToTheWholePicture) {
    StartedLevel game("[Allg]\npos_x=300\npos_y=200\n"
                      "[Stone]\nX1=5\nY1=4\nT1=1\nX2=-2\nY2=23\nT2=99\n"
                      "[Wall]\nX1=10\nY1=2\nT1=5\nG1=3\n"
                      "[enemy]\nX1=600\nY1=300\nT1=1\nE1=3\n");
    const FormImageLists lists = game.form->lists();
    const LevelMap whole = draw_level_map(game.state, lists);
    ASSERT_EQ(whole.problems.size(), 1u);
    // One row makes a seam at each row, 39 is the height of a grid cell, and the last value is a
    // single band that would be taller than the picture.
    for (const int rows : {1, 7, 39, 256, whole.height + 5}) {
        const LevelMap layout = level_map_layout(game.state, lists);
        EXPECT_EQ(layout.width, whole.picture.width());
        EXPECT_EQ(layout.height, whole.picture.height());
        // The layout carries sizes and scroll but no pixels; the bands bring their own buffers.
        EXPECT_TRUE(layout.picture.empty());
        PixelBuffer stacked(layout.width, layout.height);
        for (int top = 0; top < layout.height; top += rows) {
            // The last band is cut to the rows left: a height of 100 in bands of 39 gives tops 0,
            // 39 and 78, the last with 22 rows. This also keeps the copy below inside `stacked`.
            PixelBuffer band(layout.width, std::min(rows, layout.height - top));
            std::vector<std::string> problems;
            draw_level_map_band(game.state, lists, layout, top, band, &problems);
            // The list is new for each band, so a band that does not touch stone 2 must still
            // report it.
            EXPECT_EQ(problems, whole.problems) << "band at " << top;
            for (int y = 0; y < band.height(); ++y) {
                std::copy(band.row(y), band.row(y) + band.width(), stacked.row(top + y));
            }
        }
        EXPECT_TRUE(stacked == whole.picture) << "bands of " << rows << " rows";
    }
}

TEST(LevelMap, TheMapOptionWritesThePictureAndNeverOverAnInput) {
    using run_command_support::run_game;
    const TempFolder user;
    user.write("level.ini", "[Allg]\npos_x=100\npos_y=100\n[Stone]\nX1=3\nY1=3\nT1=1\n");
    const std::string data = std::string(" --data-dir '") + TOWNGAME_SOURCE_DIR + "'";
    const auto r = run_game("--level level.ini --map map.png" + data, user.path());
    ASSERT_EQ(r.exit_code, 0) << r.out;
    // The whole output is compared, so any further line, such as a start-up error, fails the test.
    EXPECT_EQ(r.out, "towngame: map of 936 x 936 pixels saved to " +
                         (user.path() / "map.png").string() + "\n");
    const PixelBuffer map = sdl_png::read(user.path() / "map.png");
    EXPECT_EQ(map.width(), 936);
    EXPECT_EQ(map.height(), 936);
    EXPECT_FALSE(std::filesystem::exists(user.path() / "map.png.part"));

    // The refusal has its own exit code, 2, and must come before the level file is opened for
    // writing, as the last check shows.
    const auto over_input = run_game("--level level.ini --map level.ini" + data, user.path());
    EXPECT_EQ(over_input.exit_code, 2);
    EXPECT_NE(over_input.out.find("is an input"), std::string::npos);
    EXPECT_NE(read_whole_file(user.path() / "level.ini")->find("[Allg]"), std::string::npos);
}

// A map that cannot be written names the map; one drawn without a picture
// start-up could not read is a failed run with no success line.
TEST(LevelMap, TheMapOptionSaysMapAndFailsWithoutItsPictures) {
    using run_command_support::run_game;
    const TempFolder user;
    // /dev/full can be opened but fails each write for lack of space, so this reaches the writing
    // of the map.
    const auto full = run_game(
        "--map /dev/full --data-dir '" + std::string(TOWNGAME_SOURCE_DIR) + "'", user.path());
    EXPECT_EQ(full.exit_code, 1);
    EXPECT_NE(full.out.find("cannot write the map /dev/full"), std::string::npos) << full.out;

    // The second run gets its own copy of the game files, so that a picture can be removed without
    // touching the source folder.
    test_files::copy_game_files(user.path());
    std::filesystem::remove(user.path() / "pics" / "gfx" / "HUD.bmp");
    const auto partial = run_game("--map map.png", user.path());
    EXPECT_EQ(partial.exit_code, 1) << partial.out;
    EXPECT_NE(partial.out.find("error: "), std::string::npos) << partial.out;
    EXPECT_EQ(partial.out.find("saved to"), std::string::npos) << partial.out;
}
