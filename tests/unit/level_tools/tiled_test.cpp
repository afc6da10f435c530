// Levels through Tiled maps: the export and the import give back the level
// the game played, value for value; a level Tiled cannot save exactly is
// refused; an edited map plays with exactly the edit; the map's findings.
#include "base/wrap.h"
#include "content/level_file.h"
#include "content/tiled_level.h"
#include "engine/ini_file.h"
#include "level_tools/level_check.h"
#include "level_tools/tiled_export.h"
#include "level_tools/tiled_import.h"
#include "support/level_slots.h"
#include "support/read_file.h"
#include "support/small_level.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <string>

using nlohmann::json;
using test_files::TempFolder;
using test_files::with_small_level;

namespace {

// Image lists without pictures: every object is exported as a rectangle.
struct EmptyLists {
    TDXImageList player1{"player1", Player1Slots};
    TDXImageList wald{"wald", WaldSlots};
    TDXImageList gfx{"gfx", GfxSlots};
    TDXImageList Enemy{"Enemy", EnemySlots};
    // Built from the four lists above, and members are initialised in the order they are declared,
    // so this one has to stay last.
    FormImageLists lists{player1, wald, gfx, Enemy};
};

// Every table the level load fills, and the start.
void expect_same_level(const GameState& a, const GameState& b, const std::string& what) {
    EXPECT_EQ(a.PlayerX, b.PlayerX) << what;
    EXPECT_EQ(a.PlayerY, b.PlayerY) << what;
    // Slots count from 1 up to and including LevelSlots, so index 0 of the tables is never
    // compared.
    for (int n = 1; n <= LevelSlots; ++n) {
        // Each key holds a pointer to its GameState table, so a key added to LevelSlotKeys is
        // compared here without a change to this function. Section, letter and slot number in the
        // message give the key as a level file writes it, such as Stone X1.
        for (const LevelSlotKey& k : LevelSlotKeys) {
            EXPECT_EQ((a.*k.table)[n], (b.*k.table)[n])
                << what << ": " << k.section << ' ' << k.letter << n;
        }
    }
}

// Plays a map directly, without a level file in between. The state starts fresh, and issues found
// while reading the map are not looked at here.
GameState from_map(const std::string& map) {
    GameState s;
    load_level(read_tiled_level(map), s);
    return s;
}

// Takes the route of a real level file: the text is written to disk and opened again, so the ini
// reader takes part in the comparison. The folder stays in scope until the level is loaded.
GameState from_ini_text(const std::string& text) {
    const TempFolder folder;
    folder.write("level.ini", text);
    GameState s;
    load_level(open_level_file(GameFile::given(folder.path() / "level.ini")), s);
    return s;
}

// A level with values anywhere in the units Tiled holds exactly, some slots
// left empty and some with values but no object the game draws.
GameState random_level(std::uint32_t seed) {
    // A fixed seed makes a run repeatable with the same build. The numbers drawn can still differ
    // between standard libraries, because the standard fixes the engine's sequence but not the
    // distribution's, so no test may count on a particular level.
    std::mt19937 random(seed);
    const auto in = [&random](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    // Stones and walls are placed in tiles but saved in pixels, so their limit is the pixel limit
    // divided by the tile size, rounded down.
    const std::int32_t columns = static_cast<std::int32_t>(TiledExactPixels / TiledTileSize);
    const auto pixels = static_cast<std::int32_t>(TiledExactPixels);
    GameState s;
    s.PlayerX = in(-pixels, pixels);
    s.PlayerY = in(-pixels, pixels);
    for (int n = 1; n <= LevelSlots; ++n) {
        // A draw from 0 to 3 leaves the slot at its zeros when it gives 0, so about one slot in
        // four stays empty.
        if (in(0, 3) != 0) {
            level_slots::stone(s, n, in(-columns, columns), in(-columns, columns), in(-12, 17));
        }
        if (in(0, 3) != 0) {
            level_slots::wall(s, n, in(-columns, columns), in(-columns, columns), in(-2, 10),
                              in(-18, 11));
        }
        // Enemies are placed in pixels, so they use the pixel limit itself. The last two values
        // are no positions and run over the whole 32-bit range, which has to survive the trip as
        // well.
        if (in(0, 3) != 0) {
            level_slots::enemy(s, n, in(-pixels, pixels), in(-pixels, pixels), in(-1, 3),
                               in(INT32_MIN, INT32_MAX), in(INT32_MIN, INT32_MAX));
        }
    }
    return s;
}

} // namespace

// Each level is exported once and the map is read once. That one reading then takes two routes,
// straight into the game and through the text of a level file, and both must end in the starting
// level.
TEST(TiledRoundTrip, LevelToMapToLevelFileGivesTheSameLevel) {
    const EmptyLists empty;
    std::vector<std::pair<std::string, GameState>> levels = {
        {"the small level", with_small_level(GameState{})},
        {"an empty level", GameState{}},
    };
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        levels.emplace_back("random level " + std::to_string(seed), random_level(seed));
    }
    for (const auto& [what, level] : levels) {
        const TiledProject project = tiled_project(level, empty.lists);
        const TiledLevel read = read_tiled_level(project.map);
        // The streamed text is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(read.issues.empty()) << what << ": " << read.issues.front().message;
        GameState played;
        load_level(read, played);
        expect_same_level(level, played, what + " played from the map");
        expect_same_level(level, from_ini_text(level_file_text(read, "level.tmj")),
                          what + " imported");
    }
}

TEST(TiledRoundTrip, PositionsTiledCannotSaveExactlyAreRefusedNamingTheObject) {
    const EmptyLists empty;
    // The division rounds down, so this column still fits while the next one lies past the limit.
    // The cases use exactly that pair.
    const std::int32_t last_column = static_cast<std::int32_t>(TiledExactPixels / TiledTileSize);
    struct Case {
        const char* what;
        // Puts the given value into an otherwise empty level. The wall and player cases negate it,
        // so the limit is tried on the negative side too: 1000000 becomes a y of -1000000.
        void (*place)(GameState&, std::int32_t);
        std::int32_t fits;
        std::int32_t past;
        const char* named;
    };
    const Case cases[] = {
        {"a stone's column",
         [](GameState& s, std::int32_t v) { level_slots::stone(s, 4, v, 0, 1); }, last_column,
         last_column + 1, "stone 4: its column"},
        {"a wall's row", [](GameState& s, std::int32_t v) { level_slots::wall(s, 9, 0, -v, 5); },
         last_column, last_column + 1, "wall 9: its row"},
        {"an enemy's x", [](GameState& s, std::int32_t v) { level_slots::enemy(s, 1, v, 0, 1, 1); },
         static_cast<std::int32_t>(TiledExactPixels), 1000000, "enemy 1 (chases): its x"},
        {"the player's y", [](GameState& s, std::int32_t v) { s.PlayerY = -v; },
         static_cast<std::int32_t>(TiledExactPixels), 1000000, "the player: its y"},
    };
    for (const Case& c : cases) {
        // A new state for each half, so that the value that fits cannot affect the one that must
        // be refused.
        GameState fits;
        c.place(fits, c.fits);
        EXPECT_NO_THROW(tiled_project(fits, empty.lists)) << c.what;
        GameState past;
        c.place(past, c.past);
        try {
            tiled_project(past, empty.lists);
            // Reached only if the export did not throw. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << c.what << " past Tiled's exact positions was exported";
        } catch (const TiledExportError& e) {
            // The message has to name both the object and the coordinate, so that a level's author
            // can find what to move.
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(TiledRoundTrip, AnEditedMapPlaysWithExactlyTheEdit) {
    const EmptyLists empty;
    const GameState level = with_small_level(GameState{});
    const json map = json::parse(tiled_project(level, empty.lists).map);
    // Returns a reference into the map it is given, so an edit through it changes that map. With
    // no such layer there is nothing to refer to, so it throws and the test fails.
    const auto layer = [](json& m, const char* name) -> json& {
        for (json& l : m["layers"]) {
            if (l["name"] == name) {
                return l["objects"];
            }
        }
        throw std::runtime_error(std::string("no layer ") + name);
    };
    const auto property = [](json& object, const char* name) -> json& {
        for (json& p : object["properties"]) {
            if (p["name"] == name) {
                return p["value"];
            }
        }
        throw std::runtime_error(std::string("no property ") + name);
    };
    struct Case {
        const char* what;
        // The helpers come in as arguments because only a lambda without captures converts to a
        // plain function pointer.
        void (*edit)(json&, const decltype(layer)&, const decltype(property)&);
        // Makes the same change in the game's own tables. Deleting the first wall clears slot 1
        // alone, so any other wall must keep its slot and not move up.
        void (*expect)(GameState&);
    };
    const Case cases[] = {
        {"a stone moved a tile right",
         [](json& m, const auto& l, const auto&) {
             json& o = l(m, "Stones").at(0);
             // The map counts pixels and StoneX counts tiles, so adding one tile size here must
             // come back as one column more.
             o["x"] = o["x"].get<int>() + TiledTileSize;
         },
         [](GameState& s) { s.StoneX[1] = wrap::add(s.StoneX[1], 1); }},
        {"an enemy's health changed",
         [](json& m, const auto& l, const auto& p) { p(l(m, "Enemies").at(0), "health") = 7; },
         [](GameState& s) { s.EnemyE[1] = 7; }},
        {"a wall deleted", [](json& m, const auto& l, const auto&) { l(m, "Walls").erase(0); },
         [](GameState& s) { level_slots::wall(s, 1, 0, 0, 0, 0); }},
    };
    for (const Case& c : cases) {
        // Each case edits its own copy, so edits do not add up from one case to the next.
        json edited = map;
        c.edit(edited, layer, property);
        GameState expected = level;
        c.expect(expected);
        // Compares all the level's tables, not just the edited value, so a side effect of the edit
        // fails too.
        expect_same_level(expected, from_map(edited.dump()), c.what);
    }
}

TEST(TiledCheck, EachFindingNamesTheObjectAndItsSlot) {
    // Writes one map object as JSON, with its name made from the id: id 1 becomes "s1". The x and
    // the extra properties are inserted as they stand, so they must already be valid JSON; an
    // empty extra gives an empty property list.
    const auto stone = [](int id, const std::string& x, const std::string& extra) {
        return R"({"id":)" + std::to_string(id) + R"(,"name":"s)" + std::to_string(id) +
               R"(","x":)" + x + R"(,"y":0,"properties":[)" + extra + "]}";
    };
    const auto slot = [](int n) {
        return R"({"name":"slot","type":"int","value":)" + std::to_string(n) + "}";
    };
    // None of these stones asks for a slot, so they use up the free ones, and stone 61 finds none
    // left.
    std::string sixty_one;
    for (int n = 1; n <= 61; ++n) {
        // The comma goes before every object but the first, since JSON allows none at the end of a
        // list.
        sixty_one += (n > 1 ? "," : "") + stone(n, "0", "");
    }
    struct Case {
        const char* what;
        std::string objects;
        Severity severity;
        const char* said;
    };
    // A tile is 39 pixels wide. An x of 70 is about 1.8 tiles and goes to column 2 at 78, 10 is
    // about 0.26 and goes to column 0, and 58.5 is exactly 1.5 and goes away from 0 to row 2. The
    // positions 39 and 1170000 are whole tiles, so those cases are not about the grid.
    const Case cases[] = {
        {"off the grid, rounded right", stone(1, "70", slot(2)), Severity::warning,
         "Stones \"s1\" (id 1, slot 2): its x 70 is off the tile grid: rounded right to column 2 "
         "(x 78)"},
        {"off the grid, rounded left", stone(1, "10", slot(2)), Severity::warning,
         "its x 10 is off the tile grid: rounded left to column 0 (x 0)"},
        {"half a tile off, rounded away from 0", R"({"id":1,"x":0,"y":58.5})", Severity::warning,
         "its y 58.5 is off the tile grid: rounded down to row 2 (y 78)"},
        {"two in one slot", stone(1, "0", slot(5)) + "," + stone(2, "39", slot(5)),
         Severity::warning,
         "Stones \"s2\" (id 2, slot 5): slot 5 is Stones \"s1\" (id 1, slot 5)'s already: it takes "
         "the first free"},
        {"no slot", stone(1, "0", ""), Severity::note, "no slot given: it takes slot 1"},
        {"more than 60", sixty_one, Severity::error,
         "Stones \"s61\" (id 61): more than 60 objects in Stones"},
        {"an unknown property", stone(1, "0", R"({"name":"colour","type":"int","value":3})"),
         Severity::note, "does not know its int property colour: it is skipped"},
        {"a float property", stone(1, "0", R"({"name":"type","type":"float","value":3})"),
         Severity::warning, "not an int property, so Tiled may not hold it exactly"},
        {"a finding of the level's slots",
         stone(1, "0", slot(2) + "," + R"({"name":"type","type":"int","value":20})"),
         Severity::error, "Stones \"s1\" (id 1, slot 2): type 20 makes every frame raise"},
        {"beyond what Tiled saves", stone(1, "1170000", slot(1)), Severity::warning,
         "more than Tiled holds exactly"},
    };
    for (const Case& c : cases) {
        const std::string map =
            R"({"type":"map","layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Stones",
                                    "objects":[)" +
            c.objects + "]}]}";
        const std::vector<Finding> findings = check_tiled_level(read_tiled_level(map));
        // Looks for the expected words in any finding, since an object may have several: a stone
        // without a slot gets a note besides what its case is about.
        const auto it = std::find_if(findings.begin(), findings.end(), [&](const Finding& f) {
            return f.message.find(c.said) != std::string::npos;
        });
        // Has to be an ASSERT, because the lines below dereference the iterator. It ends the whole
        // test, so later cases do not run after a miss.
        ASSERT_NE(it, findings.end()) << c.what << ": " << findings.size() << " findings, first "
                                      << (findings.empty() ? "" : findings[0].message);
        EXPECT_EQ(it->severity, c.severity) << c.what;
        // Findings about a map name the object and carry 0 as their line.
        EXPECT_EQ(it->line, 0) << c.what;
    }
}

// States the same object once as a level file and once as a map, strips from each message the name
// its checker gives the object, and expects the remaining texts to be equal and in the same order.
TEST(TiledCheck, TheMapCheckSaysWhatTheLevelCheckSaysForTheSameValues) {
    struct Case {
        const char* what;
        const char* ini;
        const char* layer;
        // The map object's property and value for the file's last key.
        const char* property;
        // Kept as text because it is pasted into the JSON. It must equal the last value in the ini
        // text, or the two sides describe different objects.
        const char* value;
    };
    const Case cases[] = {
        {"a wall picture below 0", "[Wall]\nX1=0\nY1=0\nT1=5\nG1=-3\n", "Walls", "picture", "-3"},
        {"a wall picture of 0", "[Wall]\nX1=0\nY1=0\nT1=5\nG1=0\n", "Walls", "picture", "0"},
        {"an enemy without hit points", "[enemy]\nX1=0\nY1=0\nT1=1\nE1=0\nS1=0\n", "Enemies",
         "health", "0"},
        {"an enemy below 0 hit points", "[enemy]\nX1=0\nY1=0\nT1=1\nE1=-1\nS1=0\n", "Enemies",
         "health", "-1"},
    };
    for (const Case& c : cases) {
        const TempFolder folder;
        // The start at 300, 200 is repeated in the map below, so that both sides describe the same
        // level.
        folder.write("level.ini", std::string("[Allg]\npos_x=300\npos_y=200\n") + c.ini);
        std::vector<std::string> level;
        for (const Finding& f :
             check_level(open_level_file(GameFile::given(folder.path() / "level.ini")))) {
            // What follows the object's name, "wall 1".
            std::size_t after = f.message.find(' ') + 1;
            // For a message starting with "wall 1", the space is at 4, so the scan starts at 5,
            // passes the digit and keeps the text from 6 on. Numbers of several digits are skipped
            // whole.
            while (after < f.message.size() && std::isdigit(f.message[after]) != 0) {
                ++after;
            }
            level.push_back(f.message.substr(after));
        }
        // The object gives its slot, because without one the map check would add a note about the
        // slot it takes, which the level file has no match for.
        const std::string map =
            R"({"type":"map","layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Player",
            "objects":[{"x":300,"y":200}]},{"type":"objectgroup","visible":true,"opacity":1,"name":")" +
            std::string(c.layer) + R"(","objects":[{"id":1,"x":0,"y":0,"properties":[)" +
            R"({"name":"slot","type":"int","value":1},{"name":")" + c.property +
            R"(","type":"int","value":)" + c.value + "}]}]}]}";
        std::vector<std::string> tiled;
        for (const Finding& f : check_tiled_level(read_tiled_level(map))) {
            // What follows the map's name, "Walls (id 1, slot 1)".
            tiled.push_back(f.message.substr(f.message.find(')') + 1));
        }
        // Two empty lists would be equal and prove nothing, so the level check must have something
        // to say first.
        ASSERT_FALSE(level.empty()) << c.what;
        EXPECT_EQ(tiled, level) << c.what;
    }
}

TEST(TiledImport, TheLevelFileNamesEachObjectAndWritesOnlyTheKeysSet) {
    GameState s;
    // Slot 2, column 3, row 0, type 1. The row is 0, so the expected text has X2 and T2 but no Y2,
    // and the start at 0, 0 leaves no position keys under Allg. The section headings are written
    // even when nothing follows them, and lines end in CR LF.
    level_slots::stone(s, 2, 3, 0, 1);
    const EmptyLists empty;
    const std::string text =
        level_file_text(read_tiled_level(tiled_project(s, empty.lists).map), "mine.tmj");
    EXPECT_EQ(text, "; Imported from the Tiled map mine.tmj by towngame --import-tiled.\r\n"
                    "[Allg]\r\n"
                    "; Player \"Player\" (id 1)\r\n"
                    "\r\n"
                    "[Stone]\r\n"
                    "; Stones \"stone 2\" (id 2, slot 2)\r\n"
                    "X2=3\r\n"
                    "T2=1\r\n"
                    "\r\n"
                    "[Wall]\r\n"
                    "\r\n"
                    "[enemy]\r\n");
}

TEST(TiledPage, ThePropertyTableListsExactlyWhatTheReaderReads) {
    std::istringstream page(
        test_files::read_file(std::filesystem::path(TOWNGAME_SOURCE_DIR) / "docs" / "levels.md"));
    // Captures the kind, property name, key letter and default value. The whole line must have
    // this form, so a table row laid out differently is passed over and its property then counts
    // as missing from the page.
    const std::regex row(
        R"(^\| (stone|wall|enemy) \| `([a-z_]+)` \| `\[[A-Za-z]+\]` `([A-Z])`\*n\* \| (-?\d+) \|$)");
    // Sets make the order of the rows irrelevant, and a row that appears twice counts once.
    std::set<std::string> listed;
    for (std::string line; std::getline(page, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) {
            listed.insert(m[1].str() + " " + m[2].str() + " " + m[3].str() + " " + m[4].str());
        }
    }
    std::set<std::string> read;
    // A new kind of object has to be added both to this list and to the kinds in the pattern
    // above.
    for (LevelObjectKind kind :
         {LevelObjectKind::Stone, LevelObjectKind::Wall, LevelObjectKind::Enemy}) {
        for (const TiledProperty& p : tiled_properties(kind)) {
            // Must be put together exactly like the rows above, with single spaces between the
            // four parts, for the sets to match.
            read.insert(std::string(tiled_type_name(kind)) + " " + std::string(p.name) + " " +
                        std::string(1, p.letter) + " " + std::to_string(p.default_value));
        }
    }
    // Fails in both directions: for a property the reader knows but the page leaves out, and for
    // one the page lists with another letter or default.
    EXPECT_EQ(listed, read);
}
