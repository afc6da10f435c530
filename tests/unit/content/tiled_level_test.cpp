// Reading Tiled maps: the objects as slots and values, the load into the
// level tables, and hostile maps refused with their reason, in bounded
// memory.
#include "content/level_file.h"
#include "content/tiled_level.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

using test_files::TempFolder;

// The browser build reads no Tiled maps (src/backend/web/content/ refuses
// them): there each test skips itself.
#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_TILED_MAPS() GTEST_SKIP() << "the browser build reads no Tiled maps"
#else
#define SKIP_WITHOUT_TILED_MAPS()
#endif

namespace {

// A map with the player and one object layer of `layer` holding `objects`
// (JSON).
std::string map_with(const std::string& layer, const std::string& objects) {
    return R"({"type":"map","orientation":"orthogonal","tilewidth":39,"tileheight":39,
              "layers":[{"type":"objectgroup","name":"Player","objects":[{"x":0,"y":0}]},
                        {"type":"objectgroup","name":")" +
           layer + R"(","objects":[)" + objects + "]}]}";
}

std::string int_property(const std::string& name, const std::string& value) {
    return R"({"name":")" + name + R"(","type":"int","value":)" + value + "}";
}

} // namespace

TEST(TiledLevel, ObjectsFillTheirSlotsInTheGamesUnits) {
    SKIP_WITHOUT_TILED_MAPS();
    const std::string text = R"({"type":"map","layers":[
        {"type":"tilelayer","name":"Ground","data":[1,1]},
        {"type":"objectgroup","name":"Player","objects":[{"id":1,"x":300,"y":200,"point":true}]},
        {"type":"objectgroup","name":"Stones","objects":[
            {"id":2,"name":"boulder","x":78,"y":117,"properties":[)" +
                             int_property("slot", "3") + "," + int_property("type", "1") +
                             R"(]}]},
        {"type":"objectgroup","name":"Walls","objects":[
            {"id":3,"x":-39,"y":0,"properties":[)" +
                             int_property("slot", "60") + "," + int_property("side", "7") + "," +
                             int_property("picture", "-16") + R"(]}]},
        {"type":"objectgroup","name":"Enemies","objects":[
            {"id":4,"x":-5,"y":41,"properties":[)" +
                             int_property("slot", "1") + "," +
                             int_property("health", "-2147483648") + "," +
                             int_property("chase_step", "2147483647") + "]}]}]}";
    const TiledLevel level = read_tiled_level(text);
    EXPECT_TRUE(level.issues.empty()) << level.issues.front().message;
    GameState s;
    s.StoneT[4] = 9;
    load_level(level, s);
    EXPECT_EQ(s.PlayerX, 300);
    EXPECT_EQ(s.PlayerY, 200);
    EXPECT_EQ(s.StoneX[3], 2);
    EXPECT_EQ(s.StoneY[3], 3);
    EXPECT_EQ(s.StoneT[3], 1);
    EXPECT_EQ(s.StoneT[4], 0) << "a slot the map leaves out is empty";
    EXPECT_EQ(s.WallX[60], -1);
    EXPECT_EQ(s.WallT[60], 7);
    EXPECT_EQ(s.WallG[60], -16);
    EXPECT_EQ(s.EnemyX[1], -5);
    EXPECT_EQ(s.EnemyY[1], 41);
    EXPECT_EQ(s.EnemyT[1], 1) << "a property left out has its object type's value";
    EXPECT_EQ(s.EnemyE[1], INT32_MIN);
    EXPECT_EQ(s.EnemyS[1], INT32_MAX);
    ASSERT_EQ(level.objects.size(), 3U);
    EXPECT_EQ(level.objects[0].label, "Stones \"boulder\" (id 2, slot 3)");
}

TEST(TiledLevel, AnObjectTheGameCannotTakeIsLeftOutAndNamed) {
    SKIP_WITHOUT_TILED_MAPS();
    struct Case {
        const char* what;
        std::string object;
        const char* said;
    };
    const Case cases[] = {
        {"a position of the wrong type", R"({"id":7,"x":"9","y":0})", "its x is string"},
        {"a position past 32 bits", R"({"id":7,"x":1e300,"y":0})", "past the game's 32-bit"},
        {"a fractional property",
         R"({"id":7,"x":0,"y":0,"properties":[)" + int_property("type", "1.5") + "]}",
         "no whole number"},
        {"a property past 32 bits",
         R"({"id":7,"x":0,"y":0,"properties":[)" + int_property("type", "2147483648") + "]}",
         "past the game's 32-bit values"},
        {"a string property", R"({"id":7,"x":0,"y":0,"properties":[{"name":"type","value":"x"}]})",
         "no whole number"},
        {"a slot past 60",
         R"({"id":7,"x":0,"y":0,"properties":[)" + int_property("slot", "61") + "]}",
         "is not 1 to 60"},
        {"properties that are no list", R"({"id":7,"x":0,"y":0,"properties":{}})",
         "properties are no list"},
    };
    for (const Case& c : cases) {
        const TiledLevel level = read_tiled_level(map_with("Stones", c.object));
        EXPECT_TRUE(level.objects.empty()) << c.what;
        ASSERT_EQ(level.issues.size(), 1U) << c.what;
        EXPECT_EQ(level.issues[0].severity, TiledIssue::Severity::error) << c.what;
        EXPECT_NE(level.issues[0].message.find("(id 7"), std::string::npos) << c.what;
        EXPECT_NE(level.issues[0].message.find(c.said), std::string::npos)
            << c.what << ": " << level.issues[0].message;
    }
}

TEST(TiledLevel, HostileMapsAreRefusedWithTheReason) {
    SKIP_WITHOUT_TILED_MAPS();
    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    const Case cases[] = {
        {"not JSON", "map", "it is no JSON"},
        {"not XML", "<map><layer></map>", "it is no XML: line 1"},
        {"NaN is no JSON",
         R"({"layers":[{"type":"objectgroup","name":"Stones","objects":[{"x":NaN}]}]})",
         "it is no JSON"},
        {"cut off", R"({"layers":[)", "it is no JSON"},
        {"a list", "[]", "not a Tiled map"},
        {"another type", R"({"type":"tileset","layers":[]})", "not \"map\""},
        {"no layers", R"({"type":"map"})", "has no layers"},
        {"layers of the wrong type", R"({"layers":{}})", "layers are no list"},
        {"a layer of the wrong type", R"({"layers":[7]})", "not a layer"},
        {"objects of the wrong type",
         R"({"layers":[{"type":"objectgroup","name":"Stones","objects":3}]})", "no object list"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), "nests deeper"},
    };
    for (const Case& c : cases) {
        try {
            read_tiled_level(c.text);
            ADD_FAILURE() << c.what << " was read";
        } catch (const TiledMapError& e) {
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

TEST(TiledLevel, FilesAreReadBoundedAndNamedInTheError) {
    SKIP_WITHOUT_TILED_MAPS();
    const TempFolder folder;
    std::string huge = map_with("Stones", "");
    huge.insert(huge.size() - 1, std::string(MaxTiledMapBytes, ' '));
    folder.write("huge.tmj", huge);
    folder.write("good.tmj", map_with("Stones", R"({"x":39,"y":0})"));
    struct Case {
        std::filesystem::path path;
        const char* said;
    };
    const Case cases[] = {
        {folder.path() / "huge.tmj", "larger than 8 MiB"},
        {"/dev/zero", "not an ordinary file"},
        {folder.path() / "missing.tmj", "cannot read the Tiled map"},
        {folder.path(), "cannot read the Tiled map"},
    };
    for (const Case& c : cases) {
        try {
            read_tiled_level_file(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const TiledMapError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.said), std::string::npos) << what;
            EXPECT_NE(what.find(c.path.string()), std::string::npos) << what;
        }
    }
    EXPECT_EQ(read_tiled_level_file(folder.path() / "good.tmj").objects.size(), 1U);
}

TEST(TiledLevel, AMapNamedAsTheLevelIsReadAsAMapAndABrokenOneAsEmpty) {
    SKIP_WITHOUT_TILED_MAPS();
    const TempFolder folder;
    folder.write("level.tmj", map_with("Stones", R"({"x":39,"y":78})"));
    folder.write("broken.tmj", "{");
    GameState s;
    load_level_file(GameFile::given(folder.path() / "level.tmj"), s);
    EXPECT_EQ(s.StoneX[1], 1);
    EXPECT_EQ(s.StoneY[1], 2);
    EXPECT_EQ(s.StoneT[1], 1);
    load_level_file(GameFile::given(folder.path() / "broken.tmj"), s);
    EXPECT_EQ(s.StoneT[1], 0);
    // The content tells, whatever the name; else the name does.
    const std::pair<const char*, const char*> files[] = {
        {"map.ini", "\xEF\xBB\xBF \r\n{}"},
        {"map.txt", "<?xml version=\"1.0\"?><map/>"},
        {"level.ini", "[Allg]\r\npos_x=3\r\n"},
        {"empty.TMX", ""},
        {"empty.ini", ""}};
    for (const auto& [name, text] : files) {
        folder.write(name, text);
    }
    EXPECT_TRUE(is_tiled_map_file(folder.path() / "map.ini"));
    EXPECT_TRUE(is_tiled_map_file(folder.path() / "map.txt"));
    EXPECT_FALSE(is_tiled_map_file(folder.path() / "level.ini"));
    EXPECT_TRUE(is_tiled_map_file(folder.path() / "empty.TMX"));
    EXPECT_FALSE(is_tiled_map_file(folder.path() / "empty.ini"));
}
