// Levels through Tiled, with the game's binary and Tiled's own tools: the
// sample level and random levels play identically, state line for state
// line under a key session, from the ini file, the exported map, the
// imported ini file and the map after Tiled's own TMX save and JSON save;
// tmxrasterizer draws every object's picture where the level map does.
// Without Tiled the rows that need it are skipped with a message.
#include "level_tools/level_map.h"
#include "session/main_form.h"
#include "support/read_file.h"
#include "support/run_command.h"
#include "support/sdl_png_reference.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace run_command_support;
using test_files::CurrentDirectory;
using test_files::TempFolder;

namespace {

// The game runs inside a temporary folder, so its data is named by this path and not found through
// the working directory.
const std::string Source = TOWNGAME_SOURCE_DIR;

// Asks the shell, whose command -v ends with 0 when the name can be run. The name goes into the
// command line unquoted, so it has to be a plain program name.
bool has_program(const char* name) {
    return run_command(std::string("command -v ") + name + " >/dev/null").exit_code == 0;
}

// Tiled's command line without a display.
RunResult tiled(const std::string& args) {
    // The settings stand in front of the command and hold for that one program, so args must begin
    // with the program's name. The same helper therefore runs both tiled and tmxrasterizer.
    return run_command("QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/towngame-no-runtime " +
                       args);
}

// Walks into stones, punches, jumps onto slabs, and walks back.
const std::string KeySession = "2 down 39\n30 up 39\n31 down 40\n45 up 40\n46 down 83\n47 up 83\n"
                               "50 down 65\n51 up 65\n52 down 39\n70 up 39\n71 down 83\n72 up 83\n"
                               "80 down 37\n120 up 37\n121 down 38\n150 up 38\n151 down 65\n"
                               "152 up 65\n160 down 83\n161 up 83\n";

// The state dump goes to standard output, so the result's out holds the state lines the tests
// compare. The caller must have written keys.txt into the folder first, and a relative level path
// is taken from that folder too. The 200 ticks outlast the key session, whose last line is at 161.
RunResult play(const TempFolder& folder, const std::filesystem::path& level) {
    return run_game("--data-dir '" + Source + "' --headless --ticks 200 --input keys.txt " +
                        "--dump-state - --level '" + level.string() + "'",
                    folder.path());
}

// A level file with values in the units Tiled holds exactly, out to the
// farthest, and enemies that walk and chase.
std::string random_level(std::uint32_t seed) {
    // The engine gives the same numbers for a seed everywhere, but the distribution below and the
    // order of the draws within one expression are left to the library and the compiler. A seed
    // therefore names the same level only within one build setup.
    std::mt19937 random(seed);
    // Draws one value with both ends included and returns it as text, ready to join to a key. It
    // shares the engine by reference, so each call moves the sequence on.
    const auto in = [&random](int low, int high) {
        return std::to_string(std::uniform_int_distribution<int>(low, high)(random));
    };
    std::string text = "[Allg]\r\npos_x=" + in(100, 500) + "\r\npos_y=" + in(100, 400) + "\r\n";
    text += "[Stone]\r\n";
    // Fills the odd slots 1 to 59 and leaves the even ones out, so the level has gaps in its
    // numbering. X and Y count tiles of 39 pixels and start at -3, which puts some stones left of
    // or above the origin.
    for (int n = 1; n <= 60; n += 2) {
        const std::string k = std::to_string(n);
        text += "X" + k + "=" + in(-3, 25) + "\r\nY" + k + "=" + in(-3, 25) + "\r\nT" + k + "=" +
                in(0, 6) + "\r\n";
    }
    text += "[Wall]\r\n";
    // The slots run 2, 5, 8 up to 59 and miss 60, which leaves that number free for the far wall
    // added after the loop.
    for (int n = 2; n <= 60; n += 3) {
        const std::string k = std::to_string(n);
        text += "X" + k + "=" + in(-3, 25) + "\r\nY" + k + "=" + in(-3, 25) + "\r\nT" + k + "=" +
                in(0, 9) + "\r\nG" + k + "=" + in(1, 9) + "\r\n";
    }
    // The farthest positions Tiled saves exactly, where its TMX save keeps
    // six digits.
    text += "X60=25641\r\nY60=-25641\r\nT60=5\r\nG60=3\r\n";
    // Enemies are placed in pixels, walls in tiles: this 999999 is the same distance as the far
    // wall's 25641 tiles, since 25641 * 39 = 999999. One tile more would be 1000038, which has
    // seven digits. Slot 13 lies outside the loop below, so no key comes twice.
    text += "[enemy]\r\nX13=999999\r\nY13=-999999\r\nT13=1\r\nE13=2\r\n";
    for (int n = 1; n <= 12; ++n) {
        const std::string k = std::to_string(n);
        text += "X" + k + "=" + in(-100, 900) + "\r\nY" + k + "=" + in(-100, 900) + "\r\nT" + k +
                "=1\r\nE" + k + "=" + in(0, 4) + "\r\nS" + k + "=" + in(0, 3) + "\r\n";
    }
    return text;
}

} // namespace

TEST(TiledLevels, EveryRoundTripPlaysStateLineForStateLine) {
    // A missing Tiled does not skip the whole test, because the exported map and the imported ini
    // file need the game alone.
    const bool with_tiled = has_program("tiled");
    if (!with_tiled) {
        std::cout << "[ SKIPPED  ] the rows through Tiled's own load and save: no tiled program "
                     "(Debian package tiled)\n";
    }
    std::vector<std::pair<std::string, std::string>> levels = {
        {"the sample level", test_files::read_file(Source + "/data/test.ini")}};
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        levels.emplace_back("random level " + std::to_string(seed), random_level(seed));
    }
    for (const auto& [what, text] : levels) {
        // Each level gets a folder of its own. The file names repeat from level to level, and an
        // export into a folder that already holds a map is refused without --replace-map.
        const TempFolder folder;
        folder.write("keys.txt", KeySession);
        folder.write("level.ini", text);
        const RunResult original = play(folder, "level.ini");
        ASSERT_EQ(original.exit_code, 0) << what << ": " << original.out;
        // Two empty outputs would be equal as well, so the reference run must have printed a real
        // amount of state before anything is compared with it.
        ASSERT_GT(original.out.size(), 10000U) << what;

        const RunResult exported = run_game(
            "--data-dir '" + Source + "' --level level.ini --export-tiled project", folder.path());
        ASSERT_EQ(exported.exit_code, 0) << what << ": " << exported.out;
        // The exit code needs no check of its own here: a run that fails prints something other
        // than the reference's state lines, and the comparison shows it.
        EXPECT_EQ(play(folder, "project/level.tmj").out, original.out) << what << ": the map";

        // Reads the map just exported, not the first ini file, so back.ini has been through both
        // conversions.
        const RunResult imported =
            run_game("--import-tiled project/level.tmj --output back.ini", folder.path());
        ASSERT_EQ(imported.exit_code, 0) << what << ": " << imported.out;
        EXPECT_EQ(play(folder, "back.ini").out, original.out) << what << ": the imported file";

        if (with_tiled) {
            const std::string p = (folder.path() / "project").string();
            // The two saves are chained: level.tmj becomes level.tmx, and that becomes again.tmj.
            // Playing the last file covers both, as a value lost in either step is missing from
            // it.
            const RunResult tmx =
                tiled("tiled --export-map tmx '" + p + "/level.tmj' '" + p + "/level.tmx'");
            ASSERT_EQ(tmx.exit_code, 0) << tmx.out;
            const RunResult json =
                tiled("tiled --export-map json '" + p + "/level.tmx' '" + p + "/again.tmj'");
            ASSERT_EQ(json.exit_code, 0) << json.out;
            EXPECT_EQ(play(folder, "project/again.tmj").out, original.out)
                << what << ": the map after Tiled's TMX and JSON saves";
        }
    }
}

namespace {

// The exported map with its Stones layer in a group, moved a tile right by
// the group's offset and a tile down by its own, and its Walls layer
// hidden. The export writes each layer from a line "  {" to a line "  }".
std::string moved_map(std::string map) {
    // The search for the visible flag starts at the layer's name, so it relies on the export
    // writing the name before the flag within a layer. The 15 is the length of the text replaced.
    // The new text is one character longer, which is why the Stones positions are looked up only
    // afterwards.
    const std::size_t walls = map.find("\"name\": \"Walls\"");
    map.replace(map.find("\"visible\": true", walls), 15, "\"visible\": false");
    const std::size_t name = map.find("\"name\": \"Stones\",");
    // The two spaces in the patterns pick out the layer's own braces, since the objects inside it
    // are indented deeper. The 4 added to the end is the pattern's length and steps past the
    // closing brace.
    const std::size_t start = map.rfind("\n  {", name);
    const std::size_t end = map.find("\n  }", name) + 4;
    // The insertions go from the back of the text to the front, so each one leaves the positions
    // still to be used unchanged. This first one closes the group's layer list and the group.
    map.insert(end, "]}");
    // The 17 is the length of the name entry with its comma, so the offset becomes the layer's
    // next property.
    map.insert(name + 17, "\"offsety\": 39,");
    map.insert(
        start + 1,
        R"(  {"type":"group","visible":true,"opacity":1,"id":40,"name":"Moved","offsetx":39,"layers":[)");
    return map;
}

} // namespace

// Loads each map into a game form in this process and takes the expected place of every picture
// from the game state. Each pixel that can be judged is then looked up in Tiled's drawing and in
// the level map.
TEST(TiledLevels, TmxrasterizerDrawsEachPictureWhereTheLevelMapDoesIt) {
    if (!has_program("tmxrasterizer")) {
        GTEST_SKIP() << "no tmxrasterizer (Debian package tiled)";
    }
    const TempFolder folder;
    const RunResult exported =
        run_game("--data-dir '" + Source + "' --export-tiled project", folder.path());
    ASSERT_EQ(exported.exit_code, 0) << exported.out;
    const std::string p = (folder.path() / "project").string();
    // The map as exported, and moved and hidden as makers do in Tiled: the
    // game plays what Tiled draws.
    for (const std::string name : {"level", "moved"}) {
        // The second map is made from the exported one, which is still in the project folder. Its
        // tileset references, if relative, keep working because it is written beside it.
        if (name == "moved") {
            folder.write("project/moved.tmj", moved_map(test_files::read_file(p + "/level.tmj")));
        }
        const RunResult drawn =
            tiled("tmxrasterizer '" + p + "/" + name + ".tmj' '" + p + "/" + name + ".png'");
        ASSERT_EQ(drawn.exit_code, 0) << drawn.out;
        const PixelBuffer tiled_picture =
            sdl_png::read(folder.path() / "project" / (name + ".png"));

        GameState s;
        // The form is built in this process without a --data-dir, so the source tree is made the
        // current directory instead. The object lives to the end of the pass.
        const CurrentDirectory here(Source);
        ContentFiles files;
        files.level = GameFile::given(folder.path() / "project" / (name + ".tmj"));
        // A message from the form is recorded as a test failure, so a complaint about the map
        // cannot go unnoticed even when the pixels agree.
        TForm1 form(
            s, [](const std::string& m) { ADD_FAILURE() << m; }, files);
        form.show(0);
        const LevelMap map = draw_level_map(s, form.lists());

        // The position is the picture's top left corner in map pixels. The item is borrowed from
        // the form, which therefore has to outlive the list.
        struct Placed {
            const TPictureCollectionItem* item;
            long long x;
            long long y;
            std::string what;
        };
        std::vector<Placed> placed;
        for (int n = 1; n <= 60; ++n) {
            // A stone's kind selects its picture, and tiles become pixels in 64 bits. Kind 2 at
            // tile 3, 1 gives item 12 at 117, 39. For the moved map the state must already hold
            // the shifted tiles, as nothing is added here.
            if (s.StoneT[n] != 0) {
                placed.push_back({&form.wald.item(s.StoneT[n] + 10), 39LL * s.StoneX[n],
                                  39LL * s.StoneY[n], name + ": stone " + std::to_string(n)});
            }
            // WallT only tells whether the slot is in use, while the picture comes from WallG: a
            // WallG of 3 gives item 19.
            if (s.WallT[n] != 0) {
                placed.push_back({&form.wald.item(s.WallG[n] + 16), 39LL * s.WallX[n],
                                  39LL * s.WallY[n], name + ": wall " + std::to_string(n)});
            }
            // Enemy positions are pixels already and are not multiplied. Enemies with another
            // EnemyT, or with EnemyE at zero or below, are left out of the comparison.
            if (s.EnemyE[n] > 0 && s.EnemyT[n] == 1) {
                placed.push_back({&form.Enemy.item(6), s.EnemyX[n], s.EnemyY[n],
                                  name + ": enemy " + std::to_string(n)});
            }
        }
        // The moved map has no walls.
        ASSERT_GT(placed.size(), name == "level" ? 20U : 15U) << name;
        // Tests the other objects' whole rectangles, transparent pixels included, so the test
        // needs no knowledge of the drawing order and merely compares fewer pixels. An object is
        // told from the others by its address, so the argument must be the list's own element and
        // not a copy.
        const auto covered_by_another = [&placed](const Placed& self, long long x, long long y) {
            for (const Placed& o : placed) {
                if (&o != &self && x >= o.x && x < o.x + o.item->width() && y >= o.y &&
                    y < o.y + o.item->height()) {
                    return true;
                }
            }
            return false;
        };
        for (const Placed& o : placed) {
            const PixelBuffer& picture = *o.item->picture();
            int compared = 0;
            for (int py = 0; py < picture.height(); ++py) {
                for (int px = 0; px < picture.width(); ++px) {
                    const Color c = picture.pixel(px, py);
                    const long long x = o.x + px;
                    const long long y = o.y + py;
                    // A transparent pixel shows whatever lies beneath, and an object at a negative
                    // position sticks out of Tiled's picture, so neither can be judged. The range
                    // check also has to come before the casts to int below.
                    if (c == o.item->TransparentColor || covered_by_another(o, x, y) || x < 0 ||
                        y < 0 || x >= tiled_picture.width() || y >= tiled_picture.height()) {
                        continue;
                    }
                    ASSERT_EQ(tiled_picture.pixel(static_cast<int>(x), static_cast<int>(y)), c)
                        << o.what << " at picture pixel " << px << ", " << py;
                    // The level map has its own origin, and its scroll values turn a map position
                    // into a picture position: with a scroll_x of 117, map x 10 is found at 127.
                    const Color on_map = map.picture.pixel(static_cast<int>(x + map.scroll_x),
                                                           static_cast<int>(y + map.scroll_y));
                    // The level map may have its grid over the picture, so the tinted colour
                    // counts as a match. Tiled's drawing above has to match exactly.
                    ASSERT_TRUE(on_map == c || on_map == map_grid_tint(c))
                        << o.what << " on the level map at picture pixel " << px << ", " << py;
                    ++compared;
                }
            }
            // If every pixel was skipped, the loops have proved nothing about this object. That
            // counts as a failure, also when other objects cover it completely.
            EXPECT_GT(compared, 0) << o.what << " is hidden everywhere";
        }
    }
}

TEST(TiledLevels, TheLevelPagesPictureIsWhatTmxrasterizerDrawsOfTheSampleLevel) {
    if (!has_program("tmxrasterizer")) {
        GTEST_SKIP() << "no tmxrasterizer (Debian package tiled)";
    }
    const TempFolder folder;
    const RunResult exported =
        run_game("--data-dir '" + Source + "' --export-tiled project", folder.path());
    ASSERT_EQ(exported.exit_code, 0) << exported.out;
    const std::string p = (folder.path() / "project").string();
    const RunResult drawn = tiled("tmxrasterizer '" + p + "/level.tmj' '" + p + "/level.png'");
    ASSERT_EQ(drawn.exit_code, 0) << drawn.out;
    const std::string committed = "docs/tiled/sample_level.png";
    // Both files are decoded first, so a different PNG compression of the same pixels makes no
    // difference.
    EXPECT_TRUE(sdl_png::read(folder.path() / "project" / "level.png") ==
                sdl_png::read(Source + "/" + committed))
        << committed << " differs from what tmxrasterizer draws; run scripts/tiled-picture";
    // The link is relative to the docs folder, where levels.md lies, and so lacks the docs prefix
    // of the path above.
    EXPECT_NE(test_files::read_file(Source + "/docs/levels.md").find("(tiled/sample_level.png)"),
              std::string::npos);
}

TEST(TiledLevels, HostileMapsAreClearErrorsForEveryTool) {
    const TempFolder folder;
    // Valid JSON, but 200000 arrays deep: a reader that calls itself for each level without a
    // limit could run out of stack.
    folder.write("nested.tmj", std::string(200000, '[') + std::string(200000, ']'));
    folder.write(
        "wrong.tmj",
        R"({"type":"map","layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Stones",
        "objects":[{"id":3,"x":1e300,"y":"down"}]}]})");
    // The tileset file is never written. A missing tileset is only a warning, so the check is
    // expected to end with 0.
    folder.write("tileset.tmj", R"({"type":"map","tilesets":[{"firstgid":1,"source":"gone.tsj"}],
        "layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Stones","objects":[{"id":3,"gid":1,"x":39,"y":0}]}]})");
    // The text is only a part of the output, so the message around it may change. For the same
    // broken file, an import ends with 2 and the other modes with 1.
    struct Case {
        const char* args;
        int exit_code;
        const char* said;
    };
    // /dev/zero never ends, so it has to be refused for its kind and not after reading it. The row
    // after it names one file as both input and output.
    const Case cases[] = {
        {"--check-level nested.tmj", 1, "nests deeper than 32 levels"},
        {"--import-tiled nested.tmj --output out.ini", 2, "nests deeper than 32 levels"},
        {"--check-level wrong.tmj", 1, "Stones (id 3): its x 1e+300 lies past the game's 32-bit"},
        {"--check-level tileset.tmj", 0, "warning: the tileset gone.tsj is not there"},
        {"--import-tiled /dev/zero --output out.ini", 2, "no ordinary file"},
        {"--import-tiled wrong.tmj --output wrong.tmj", 2, "wrong.tmj"},
        {"--level nested.tmj --map out.png", 1, "which no Tiled map does: no map is drawn"},
        {"--level nested.tmj --export-tiled out", 1,
         "which no Tiled map does: nothing is exported"},
    };
    for (const Case& c : cases) {
        const RunResult r = run_game(c.args, folder.path());
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.said), std::string::npos) << c.args << ": " << r.out;
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "wrong.tmj"));
    // These are the outputs named in the cases above. None of those runs may leave one behind, not
    // even an empty file or folder.
    for (const char* never : {"out.ini", "out.png", "out"}) {
        EXPECT_FALSE(std::filesystem::exists(folder.path() / never)) << never;
    }
}

namespace {

// The map `text` with `layer` (JSON) as its first layer.
std::string with_first_layer(std::string text, const std::string& layer) {
    // Takes the first bracket after the layers key. The added comma needs a layer to follow it, so
    // the list must not be empty. A text without the key comes back unchanged, because a search
    // that starts at npos finds nothing either.
    const std::size_t at = text.find('[', text.find("\"layers\":"));
    return at == std::string::npos ? text : text.insert(at + 1, layer + ",");
}

} // namespace

TEST(TiledLevels, TiledsTmxSaveInEveryTileLayerEncodingPlaysAndDrawsAsTheMap) {
    if (!has_program("tiled") || !has_program("tmxrasterizer")) {
        GTEST_SKIP() << "no tiled and tmxrasterizer (Debian package tiled)";
    }
    const TempFolder folder;
    folder.write("keys.txt", KeySession);
    ASSERT_EQ(
        run_game("--data-dir '" + Source + "' --export-tiled project", folder.path()).exit_code, 0);
    const std::string p = (folder.path() / "project").string();
    const std::string original = play(folder, "project/level.tmj").out;
    // As in the first test, this keeps empty or failed output from passing as a match. The
    // reference here is the exported map's own run.
    ASSERT_GT(original.size(), 10000U);
    ASSERT_EQ(tiled("tmxrasterizer '" + p + "/level.tmj' '" + p + "/level.png'").exit_code, 0);
    const PixelBuffer drawn = sdl_png::read(folder.path() / "project" / "level.png");
    const std::string map = test_files::read_file(p + "/level.tmj");
    // A layer of four empty tiles in each of Tiled's tile layer formats:
    // Tiled's save writes the map's tile layers in the format it read.
    struct Format {
        const char* encoding;
        const char* compression;
        const char* data;
    };
    const Format formats[] = {
        {"csv", "", "[0,0,0,0]"},
        {"base64", "", "\"AAAAAAAAAAAAAAAAAAAAAA==\""},
        {"base64", "zlib", "\"eJxjYEAFAAAQAAE=\""},
        {"base64", "gzip", "\"H4sIAAAAAAACA2NgQAUAVUu77BAAAAA=\""},
        {"base64", "zstd", "\"KLUv/QRYRQAAEAAAAQAywAIyfCQW\""},
    };
    for (const Format& f : formats) {
        const std::string what = std::string(f.encoding) + " " + f.compression;
        const std::string layer =
            std::string(R"({"type":"tilelayer","id":9,"name":"Decor",)") +
            R"("width":2,"height":2,"x":0,"y":0,"visible":true,"opacity":1,)" + R"("encoding":")" +
            f.encoding + R"(","compression":")" + f.compression + R"(","data":)" + f.data + "}";
        // Each pass writes over the same decor files.
        folder.write("project/decor.tmj", with_first_layer(map, layer));
        const RunResult saved =
            tiled("tiled --export-map tmx '" + p + "/decor.tmj' '" + p + "/decor.tmx'");
        ASSERT_EQ(saved.exit_code, 0) << what << ": " << saved.out;
        const std::string tmx = test_files::read_file(p + "/decor.tmx");
        // Without this check a save that changed the encoding would go unnoticed, and the rows
        // would no longer cover the formats they name. The message is cut to 2000 characters to
        // stay readable.
        ASSERT_NE(tmx.find(std::string("encoding=\"") + f.encoding + "\""), std::string::npos)
            << what << ": " << tmx.substr(0, 2000);
        if (*f.compression != '\0') {
            ASSERT_NE(tmx.find(std::string("compression=\"") + f.compression + "\""),
                      std::string::npos)
                << what;
        }
        // The game reads the TMX file itself here, while the first test goes on to Tiled's JSON
        // save. The added layer must not change the play.
        EXPECT_EQ(play(folder, "project/decor.tmx").out, original) << what;
        ASSERT_EQ(tiled("tmxrasterizer '" + p + "/decor.tmx' '" + p + "/decor.png'").exit_code, 0);
        // Empty tiles draw nothing, so the picture must equal that of the map without the layer.
        EXPECT_TRUE(sdl_png::read(folder.path() / "project" / "decor.png") == drawn)
            << what << ": tmxrasterizer draws the TMX save otherwise";
    }
}

TEST(TiledLevels, AFilesKindIsItsContentInEveryMode) {
    const TempFolder folder;
    folder.write("keys.txt", KeySession);
    ASSERT_EQ(
        run_game("--data-dir '" + Source + "' --export-tiled project", folder.path()).exit_code, 0);
    const std::string map = test_files::read_file((folder.path() / "project/level.tmj").string());
    // The exported map under an ini file's name: a mode that went by the extension would read it
    // as the wrong kind.
    folder.write("map.ini", map);
    const std::string original = play(folder, "project/level.tmj").out;
    EXPECT_EQ(play(folder, "map.ini").out, original) << "--level";
    const RunResult checked = run_game("--check-level map.ini", folder.path());
    EXPECT_EQ(checked.exit_code, 0) << checked.out;
    // The exit code alone is not enough, since a check can end with 0 and still print warnings.
    EXPECT_EQ(checked.out.find("before any section"), std::string::npos) << checked.out;
    const RunResult imported = run_game("--import-tiled map.ini --output back.ini", folder.path());
    ASSERT_EQ(imported.exit_code, 0) << imported.out;
    EXPECT_EQ(play(folder, "back.ini").out, original) << "--import-tiled";
}

TEST(TiledLevels, TheExportNeverLosesAMapNorLeavesHalfAProject) {
    const TempFolder folder;
    const std::string data = "--data-dir '" + Source + "' ";
    ASSERT_EQ(run_game(data + "--export-tiled project", folder.path()).exit_code, 0);
    const std::string edited = "{\"edited\":true}\n";
    // Stands for a map someone has changed since the export. Only its bytes matter, as they show
    // whether the next export touched it.
    folder.write("project/level.tmj", edited);

    const RunResult again = run_game(data + "--export-tiled project", folder.path());
    EXPECT_EQ(again.exit_code, 1) << again.out;
    EXPECT_NE(again.out.find("only with --replace-map"), std::string::npos) << again.out;
    EXPECT_EQ(again.out.find("written"), std::string::npos) << again.out;
    EXPECT_EQ(test_files::read_file((folder.path() / "project/level.tmj").string()), edited);
    const RunResult replaced =
        run_game(data + "--export-tiled project --replace-map", folder.path());
    EXPECT_EQ(replaced.exit_code, 0) << replaced.out;
    // The replaced file is a full map again, and the next step relies on that when it reads it.
    EXPECT_NE(test_files::read_file((folder.path() / "project/level.tmj").string()), edited);

    // A level that is a map is exported as it stands, names and all.
    const std::string map = test_files::read_file((folder.path() / "project/level.tmj").string());
    // The extra layer and its named object are not in the game's own export, so an export that
    // rebuilt the map from the game state would lose them.
    const std::string named = with_first_layer(
        map,
        R"({"type":"objectgroup","visible":true,"opacity":1,"id":20,"name":"Notes","objects":[{"id":900,"name":"mine","x":5,"y":5}]})");
    folder.write("named.tmj", named);
    const RunResult from_map =
        run_game(data + "--level named.tmj --export-tiled kept", folder.path());
    ASSERT_EQ(from_map.exit_code, 0) << from_map.out;
    EXPECT_EQ(test_files::read_file((folder.path() / "kept/level.tmj").string()), named);

    // A file that cannot be written stops the export before anything is in
    // place.
    std::filesystem::create_directories(folder.path() / "broken/objecttypes.json.towngame-part");
    // A folder already sits under the temporary name of one of the project's files, so that file
    // cannot be opened for writing.
    const RunResult failed = run_game(data + "--export-tiled broken", folder.path());
    EXPECT_EQ(failed.exit_code, 1) << failed.out;
    EXPECT_NE(failed.out.find("nothing is exported"), std::string::npos) << failed.out;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder.path() / "broken")) {
        left.push_back(e.path().filename().string());
    }
    // Only the folder made above remains: neither a finished file nor the temporary file of
    // another one.
    EXPECT_EQ(left, std::vector<std::string>{"objecttypes.json.towngame-part"});

    // A map that cannot be put in place, the last file: the export says
    // that the files before it are, not that nothing is.
    std::filesystem::create_directories(folder.path() / "blocked/level.tmj/inside");
    // The folder at level.tmj is not empty, so a file cannot be renamed over it. The --replace-map
    // is there so that the run is not turned away for finding something under that name.
    const RunResult blocked =
        run_game(data + "--export-tiled blocked --replace-map", folder.path());
    EXPECT_EQ(blocked.exit_code, 1) << blocked.out;
    EXPECT_NE(blocked.out.find("cannot put"), std::string::npos) << blocked.out;
    EXPECT_NE(blocked.out.find("files put in place before it stay"), std::string::npos)
        << blocked.out;
    EXPECT_EQ(blocked.out.find("nothing is exported"), std::string::npos) << blocked.out;
    // The project file is put in place before the map, so its presence bears out the message that
    // the earlier files stay.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "blocked/towngame.tiled-project"));

    // Without a data folder there is nothing to export.
    const TempFolder empty;
    // Neither the options nor the empty working folder lead to any data here.
    const RunResult no_data = run_game("--export-tiled project", empty.path());
    EXPECT_EQ(no_data.exit_code, 1) << no_data.out;
    EXPECT_EQ(no_data.out.find("written"), std::string::npos) << no_data.out;
    EXPECT_FALSE(std::filesystem::exists(empty.path() / "project" / "level.tmj"));
}
