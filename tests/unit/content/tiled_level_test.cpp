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
// Expands to nothing here, so a call leaves just an empty statement. It has to be a macro:
// GTEST_SKIP returns from the function it stands in, and inside a helper it would leave only the
// helper while the test ran on.
#define SKIP_WITHOUT_TILED_MAPS()
#endif

namespace {

// A map with the player and one object layer of `layer` holding `objects`
// (JSON).
std::string map_with(const std::string& layer, const std::string& objects) {
    // The Player layer is always included because a map without one gets a warning, which would
    // upset the tests that count findings. Both arguments are pasted in unescaped, so they must
    // already be valid inside JSON; an empty `objects` gives an empty list.
    return R"({"type":"map","orientation":"orthogonal","tilewidth":39,"tileheight":39,
              "layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Player","objects":[{"x":0,"y":0}]},
                        {"type":"objectgroup","visible":true,"opacity":1,"name":")" +
           layer + R"(","objects":[)" + objects + "]}]}";
}

// The value is text and goes in without quotes, so that a test can write numbers no std::int32_t
// holds, such as 1.5 or 2147483648.
std::string int_property(const std::string& name, const std::string& value) {
    return R"({"name":")" + name + R"(","type":"int","value":)" + value + "}";
}

} // namespace

TEST(TiledLevel, ObjectsFillTheirSlotsInTheGamesUnits) {
    SKIP_WITHOUT_TILED_MAPS();
    const std::string text = R"({"type":"map","layers":[
        {"type":"tilelayer","name":"Ground","data":[1,1]},
        {"type":"objectgroup","visible":true,"opacity":1,"name":"Player","objects":[{"id":1,"x":300,"y":200,"point":true}]},
        {"type":"objectgroup","visible":true,"opacity":1,"name":"Stones","objects":[
            {"id":2,"name":"boulder","x":78,"y":117,"properties":[)" +
                             int_property("slot", "3") + "," + int_property("type", "1") +
                             R"(]}]},
        {"type":"objectgroup","visible":true,"opacity":1,"name":"Walls","objects":[
            {"id":3,"x":-39,"y":0,"properties":[)" +
                             int_property("slot", "60") + "," + int_property("side", "7") + "," +
                             int_property("picture", "-16") + R"(]}]},
        {"type":"objectgroup","visible":true,"opacity":1,"name":"Enemies","objects":[
            {"id":4,"x":-5,"y":41,"properties":[)" +
                             int_property("slot", "1") + "," +
                             int_property("health", "-2147483648") + "," +
                             int_property("chase_step", "2147483647") + "]}]}]}";
    const TiledLevel level = read_tiled_level(text);
    // front() is evaluated only when the expectation fails, that is when there is at least one
    // finding; on an empty list it would be undefined.
    EXPECT_TRUE(level.issues.empty()) << level.issues.front().message;
    GameState s;
    // Filled beforehand, so that the 0 expected below can only come from load_level clearing the
    // slot.
    s.StoneT[4] = 9;
    load_level(level, s);
    // The player's position stays in pixels, unlike that of stones and walls.
    EXPECT_EQ(s.PlayerX, 300);
    EXPECT_EQ(s.PlayerY, 200);
    // Stones count in cells of 39 pixels: 78 / 39 = 2 and 117 / 39 = 3. This map gives no
    // tilewidth, so the result does not depend on one.
    EXPECT_EQ(s.StoneX[3], 2);
    EXPECT_EQ(s.StoneY[3], 3);
    EXPECT_EQ(s.StoneT[3], 1);
    EXPECT_EQ(s.StoneT[4], 0) << "a slot the map leaves out is empty";
    // A wall may lie outside the map's origin: -39 / 39 = -1.
    EXPECT_EQ(s.WallX[60], -1);
    EXPECT_EQ(s.WallT[60], 7);
    EXPECT_EQ(s.WallG[60], -16);
    // Enemies keep pixels, as the player does, so -5 and 41 arrive undivided.
    EXPECT_EQ(s.EnemyX[1], -5);
    EXPECT_EQ(s.EnemyY[1], 41);
    EXPECT_EQ(s.EnemyT[1], 1) << "a property left out has its object type's value";
    // The two ends of the 32-bit range must pass unchanged; one step further is refused, as the
    // next test shows.
    EXPECT_EQ(s.EnemyE[1], INT32_MIN);
    EXPECT_EQ(s.EnemyS[1], INT32_MAX);
    // The player is not among the objects: the three are the stone, the wall and the enemy, in the
    // order of the map.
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
    // Each object has one thing wrong with it. The numbers lie just past the limit where there is
    // one: 2147483648 is INT32_MAX + 1, and 61 follows the last slot, 60. The string "9" is not
    // turned into a number.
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
        // One bad value drops the whole object; it does not fall back to a default for that value.
        EXPECT_TRUE(level.objects.empty()) << c.what;
        // An ASSERT, because issues[0] is read next. It ends the whole test, so the cases after a
        // failing one do not run.
        ASSERT_EQ(level.issues.size(), 1U) << c.what;
        EXPECT_EQ(level.issues[0].severity, TiledIssue::Severity::error) << c.what;
        // The closing bracket is left out of the search because a slot can follow the id, as in
        // "(id 2, slot 3)".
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
    // Here the map as a whole cannot be used, so reading throws instead of returning a level with
    // findings. Text that begins with `<` is reported as XML and other text as JSON. The nested
    // case has as many closing brackets as opening ones, so it is refused for its depth and not
    // for its syntax.
    const Case cases[] = {
        {"not JSON", "map", "it is no JSON"},
        {"not XML", "<map><layer></map>", "it is no XML: line 1"},
        {"XML that is no UTF-8", "<map>\n<layer name=\"\xAD\"/></map>",
         "it is no XML: line 2: byte 0xAD is no UTF-8"},
        {"NaN is no JSON",
         R"({"layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Stones","objects":[{"x":NaN}]}]})",
         "it is no JSON"},
        {"cut off", R"({"layers":[)", "it is no JSON"},
        {"a list", "[]", "not a Tiled map"},
        {"another type", R"({"type":"tileset","layers":[]})", "not \"map\""},
        {"no layers", R"({"type":"map"})", "has no layers"},
        {"layers of the wrong type", R"({"layers":{}})", "layers are no list"},
        {"a layer of the wrong type", R"({"layers":[7]})", "not a layer"},
        {"objects of the wrong type",
         R"({"layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Stones","objects":3}]})",
         "no object list"},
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
    // The spaces go in before the last brace, where JSON allows them. The map stays valid and
    // exceeds the limit by its own length, so only the size can be the reason for the refusal.
    huge.insert(huge.size() - 1, std::string(MaxTiledMapBytes, ' '));
    folder.write("huge.tmj", huge);
    folder.write("good.tmj", map_with("Stones", R"({"x":39,"y":0})"));
    struct Case {
        std::filesystem::path path;
        const char* said;
    };
    // /dev/zero never comes to an end, so it must be turned away for its kind and not by reading
    // up to the limit.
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
            // The path has to be in the message in every case, so that the user can tell which
            // file was meant.
            EXPECT_NE(what.find(c.path.string()), std::string::npos) << what;
        }
    }
    // A sound file through the same function shows that the refusals above are not the answer to
    // everything.
    EXPECT_EQ(read_tiled_level_file(folder.path() / "good.tmj").objects.size(), 1U);
}

TEST(TiledLevel, AMapNamedAsTheLevelIsReadAsAMapAndABrokenOneAsEmpty) {
    SKIP_WITHOUT_TILED_MAPS();
    const TempFolder folder;
    folder.write("level.tmj", map_with("Stones", R"({"x":39,"y":78})"));
    folder.write("broken.tmj", "{");
    GameState s;
    load_level_file(GameFile::given(folder.path() / "level.tmj"), s);
    // 39 / 39 = 1 and 78 / 39 = 2. The object names no slot and gets the first one, with type 1 as
    // the default.
    EXPECT_EQ(s.StoneX[1], 1);
    EXPECT_EQ(s.StoneY[1], 2);
    EXPECT_EQ(s.StoneT[1], 1);
    // The state is reused on purpose: slot 1 still holds the stone of the map before, so the 0
    // shows that a broken map empties the tables. No exception may come out of this call either,
    // since the test does not catch one.
    load_level_file(GameFile::given(folder.path() / "broken.tmj"), s);
    EXPECT_EQ(s.StoneT[1], 0);
    // The content tells, whatever the name; else the name does.
    const std::pair<const char*, const char*> files[] = {
        {"map.ini", "\xEF\xBB\xBF \r\n{}"},
        {"map.txt", "<?xml version=\"1.0\"?><map/>"},
        {"level.ini", "[Allg]\r\npos_x=3\r\n"},
        {"empty.TMX", ""},
        {"empty.ini", ""},
        // A level file whose first line the level reader skips.
        {"brace.ini", "{ hostile values\n[Allg]\npos_x=3\n"},
        {"angle.ini", "<< the town >>\n[Allg]\npos_x=3\n"},
        {"commented.ini", "<!-- a > b --> <map/>"}};
    // All files are written before the first question is asked; the checks below go by name, so a
    // new entry needs a check of its own.
    for (const auto& [name, text] : files) {
        folder.write(name, text);
    }
    // The byte order mark, the blank and the line end before the brace are passed over, and the
    // .ini name does not matter.
    EXPECT_TRUE(is_tiled_map_file(folder.path() / "map.ini"));
    EXPECT_TRUE(is_tiled_map_file(folder.path() / "map.txt"));
    EXPECT_FALSE(is_tiled_map_file(folder.path() / "level.ini"));
    // An empty file has no content to go by, so the extension decides, in capitals too.
    EXPECT_TRUE(is_tiled_map_file(folder.path() / "empty.TMX"));
    EXPECT_FALSE(is_tiled_map_file(folder.path() / "empty.ini"));
    // An opening `{` or `<` is not enough to make a file a map; otherwise these level files would
    // be handed to the wrong reader.
    EXPECT_FALSE(is_tiled_map_file(folder.path() / "brace.ini"));
    EXPECT_FALSE(is_tiled_map_file(folder.path() / "angle.ini"));
    // The `>` inside the comment must not be taken for its end, or the <map/> after it would be
    // missed.
    EXPECT_TRUE(is_tiled_map_file(folder.path() / "commented.ini"));
}

namespace {

// A TMX map as Tiled writes it, with a tile layer whose data is `data`:
// a group with an offset around a layer named in lower case, a placed tile
// whose tileset says it is a low slab, hidden objects and layers.
std::string tmx_map(const std::string& data) {
    // `data` must be a complete data element for the 2x2 Ground layer. The rest is kept in step
    // with JsonTwin by hand: a change to an object, offset or property here needs the same change
    // there, or the comparison of the two fails.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" width="4" height="4" tilewidth="39" tileheight="39" infinite="0" nextlayerid="7" nextobjectid="7">
 <tileset firstgid="1" name="slab" tilewidth="39" tileheight="39" tilecount="1" columns="1">
  <image source="pics/slab.bmp" width="39" height="39"/>
  <tile id="0"><properties><property name="stone_type" type="int" value="2"/></properties></tile>
 </tileset>
 <layer id="1" name="Ground" width="2" height="2">
  )" + data +
           R"(
 </layer>
 <group id="2" name="Things" offsetx="39">
  <objectgroup id="3" name="stones" offsety="39">
   <object id="1" name="boulder" x="0" y="0">
    <properties>
     <property name="slot" type="int" value="2"/>
     <property name="note" value="mine &amp; yours"/>
    </properties>
   </object>
   <object id="2" gid="1" x="78" y="0" width="39" height="39"/>
  </objectgroup>
 </group>
 <objectgroup id="4" name="PLAYER"><object id="3" x="300" y="200"><point/></object></objectgroup>
 <objectgroup id="5" name="Enemies" visible="0"><object id="4" x="1" y="2"/></objectgroup>
 <objectgroup id="6" name="Walls">
  <object id="5" x="39" y="39" visible="0"/>
  <object id="6" x="0" y="39"><properties><property name="picture" type="int" value="-3"/></properties></object>
 </objectgroup>
</map>
)";
}

// The same map in Tiled's JSON.
const char* const JsonTwin = R"({"type":"map","tilewidth":39,"tileheight":39,
  "tilesets":[{"firstgid":1,"name":"slab","tilewidth":39,"tileheight":39,"tilecount":1,
    "columns":1,"image":"pics/slab.bmp","imagewidth":39,"imageheight":39,
    "tiles":[{"id":0,"properties":[{"name":"stone_type","type":"int","value":2}]}]}],
  "layers":[
    {"type":"tilelayer","id":1,"name":"Ground","width":2,"height":2,"data":[1,1,1,1]},
    {"type":"group","visible":true,"opacity":1,"id":2,"name":"Things","offsetx":39,"layers":[
      {"type":"objectgroup","visible":true,"opacity":1,"id":3,"name":"stones","offsety":39,"objects":[
        {"id":1,"name":"boulder","x":0,"y":0,"properties":[
          {"name":"slot","type":"int","value":2},{"name":"note","type":"string","value":"mine & yours"}]},
        {"id":2,"gid":1,"x":78,"y":0,"width":39,"height":39}]}]},
    {"type":"objectgroup","visible":true,"opacity":1,"id":4,"name":"PLAYER","objects":[{"id":3,"x":300,"y":200,"point":true}]},
    {"type":"objectgroup","id":5,"name":"Enemies","visible":false,"objects":[{"id":4,"x":1,"y":2}]},
    {"type":"objectgroup","visible":true,"opacity":1,"id":6,"name":"Walls","objects":[{"id":5,"x":39,"y":39,"visible":false},
      {"id":6,"x":0,"y":39,"properties":[{"name":"picture","type":"int","value":-3}]}]}]})";

// Starts from a fresh GameState each time, so two results can differ only through their levels.
GameState loaded(const TiledLevel& level) {
    GameState s;
    load_level(level, s);
    return s;
}

// Only the texts are taken, in order; severities are not part of what is compared.
std::vector<std::string> messages(const TiledLevel& level) {
    std::vector<std::string> out;
    for (const TiledIssue& i : level.issues) {
        out.push_back(i.message);
    }
    return out;
}

} // namespace

TEST(TiledLevel, ATmxMapInEveryTileLayerEncodingPlaysAsItsJsonTwin) {
    SKIP_WITHOUT_TILED_MAPS();
    const TiledLevel twin = read_tiled_level(JsonTwin);
    // The twin is checked field by field first, so that the comparisons below have a known basis
    // and two equally wrong readings do not pass.
    const GameState expected = loaded(twin);
    EXPECT_EQ(expected.PlayerX, 300);
    // The boulder stands at (0, 0). The group adds 39 to x and the layer 39 to y, which gives (39,
    // 39) and so cell (1, 1).
    EXPECT_EQ(expected.StoneX[2], 1) << "the group's offset moves the layer";
    EXPECT_EQ(expected.StoneY[2], 1) << "the layer's own offset adds to it";
    EXPECT_EQ(expected.StoneT[2], 1);
    // 78 plus the group's 39 is 117, and 117 / 39 = 3. The placed tile names no slot and gets slot
    // 1, since the boulder has taken 2.
    EXPECT_EQ(expected.StoneX[1], 3);
    // Its gid 1 less the tileset's firstgid 1 is tile 0, whose stone_type is 2.
    EXPECT_EQ(expected.StoneT[1], 2) << "the placed tile gives the type";
    EXPECT_EQ(expected.EnemyE[1], 0) << "a hidden layer is not played";
    // The hidden wall stands at x 39 and comes first, so if it were played it would take slot 1
    // and leave a 1 here. The visible wall at x 0 has the slot instead.
    EXPECT_EQ(expected.WallX[1], 0) << "a hidden object is not played";
    EXPECT_EQ(expected.WallG[1], -3);
    const char* const encodings[] = {
        R"(<data encoding="csv">
1,1,
1,1
</data>)",
        R"(<data encoding="base64">AQAAAAEAAAABAAAAAQAAAA==</data>)",
        R"(<data encoding="base64" compression="zlib">eJxjZGBgYETCAAA4AAU=</data>)",
        R"(<data encoding="base64" compression="gzip">H4sIAAAAAAACA2NkYGBgRMIAUPFgrRAAAAA=</data>)",
        R"(<data encoding="base64" compression="zstd">KLUv/SQQVQAAIAEAAAABAHOOCHuhaOA=</data>)",
        R"(<data><tile gid="1"/><tile gid="1"/><tile gid="1"/><tile gid="1"/></data>)",
    };
    for (const char* data : encodings) {
        // The encoding of a tile layer may change nothing in the result, although the game takes
        // its things from the object layers: a layer that could not be read would show as a
        // different finding.
        const TiledLevel level = read_tiled_level(tmx_map(data));
        const GameState s = loaded(level);
        EXPECT_TRUE(s == expected) << data;
        // Number, order and wording must agree, so a finding may not mention whether the map was
        // XML or JSON.
        EXPECT_EQ(messages(level), messages(twin)) << data;
    }
}

TEST(TiledLevel, TemplatesGiveTheirValuesUnderTheInstancesOwn) {
    SKIP_WITHOUT_TILED_MAPS();
    const TempFolder folder;
    // The tileset lies beside the templates folder, not in it, so the paths in this test only work
    // out if each is resolved from the file that holds it.
    folder.write("slab.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="slab" tilewidth="39" tileheight="39" tilecount="1" columns="1">
 <image source="slab.bmp" width="39" height="39"/>
 <tile id="0"><properties><property name="stone_type" type="int" value="5"/></properties></tile>
</tileset>)");
    folder.write("templates/crate.tx", R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <object name="crate" width="39" height="39">
  <properties><property name="type" type="int" value="2"/><property name="slot" type="int" value="7"/></properties>
 </object>
</template>)");
    // "../slab.tsx" counts from templates/, where this file lies, and not from the map's folder.
    folder.write("templates/slab.tj",
                 R"({"type":"template","tileset":{"firstgid":1,"source":"../slab.tsx"},
        "object":{"gid":1,"name":"slab","width":39,"height":39}})");
    const std::string map = R"({"type":"map","layers":[
        {"type":"objectgroup","visible":true,"opacity":1,"name":"Player","objects":[{"id":1,"x":0,"y":0}]},
        {"type":"objectgroup","visible":true,"opacity":1,"name":"Stones","objects":[
          {"id":2,"template":"templates/crate.tx","x":39,"y":78},
          {"id":3,"template":"templates/crate.tx","x":0,"y":0,
           "properties":[{"name":"slot","type":"int","value":8},{"name":"type","type":"int","value":3}]},
          {"id":4,"template":"templates/slab.tj","x":117,"y":0}]}]})";
    // The map is given as text and has no place of its own; the second argument is the folder from
    // which its template paths start.
    const TiledLevel level = read_tiled_level(map, folder.path());
    const GameState s = loaded(level);
    // The instance gives only its position, 39 / 39 = 1 and 78 / 39 = 2; type 2 and slot 7 come
    // from crate.tx.
    EXPECT_EQ(s.StoneT[7], 2) << "the template's type and slot";
    EXPECT_EQ(s.StoneX[7], 1);
    EXPECT_EQ(s.StoneY[7], 2);
    // The same template, but the instance sets slot 8 and type 3 itself. If the template won, both
    // crates would claim slot 7.
    EXPECT_EQ(s.StoneT[8], 3) << "the instance's own properties win";
    // The map has no tilesets, so gid 1 can only be looked up in the template's: 1 - 1 = tile 0,
    // with stone_type 5.
    EXPECT_EQ(s.StoneT[1], 5) << "the template's tile, from its own tileset";
    EXPECT_EQ(s.StoneX[1], 3);
    ASSERT_EQ(level.objects.size(), 3U);
    // objects[1] is the instance with id 3, which has no name of its own.
    EXPECT_NE(level.objects[1].label.find("\"crate\""), std::string::npos)
        << "the template's name names the instance";
    // Notes are allowed and not counted; a warning or an error would mean that a template was not
    // fully taken in.
    for (const TiledIssue& i : level.issues) {
        EXPECT_EQ(i.severity, TiledIssue::Severity::note) << i.message;
    }
}

TEST(TiledLevel, WhatTheGameCannotShowOfAPlacedTileIsAFinding) {
    SKIP_WITHOUT_TILED_MAPS();
    const std::string tileset =
        R"({"firstgid":1,"tilewidth":39,"tileheight":39,"tiles":[{"id":0,"properties":[
           {"name":"stone_type","type":"int","value":2}]}]})";
    struct Case {
        const char* what;
        std::string object;
        const char* said;
        std::int32_t type;
    };
    // Each object shows tile 0, so type 2 is expected throughout. 2147483649 is 2^31 + 1: the top
    // bit is Tiled's flag for a horizontal flip, and without it gid 1 is left.
    const Case cases[] = {
        {"a property the picture disagrees with",
         R"({"id":7,"gid":1,"x":0,"y":0,"properties":[)" + int_property("type", "4") + "]}",
         "its picture is that of type 2, its property type says 4: the picture wins", 2},
        {"flipped", R"({"id":7,"gid":2147483649,"x":0,"y":0})", "flipped in Tiled", 2},
        {"rotated", R"({"id":7,"gid":1,"x":0,"y":0,"rotation":90})", "rotated by 90 degrees", 2},
        {"resized", R"({"id":7,"gid":1,"x":0,"y":0,"width":78,"height":39})",
         "resized to 78x39 in Tiled: the game draws its picture at its own 39x39", 2},
    };
    for (const Case& c : cases) {
        std::string map = map_with("Stones", c.object);
        // Put in before the first "layers" key, with a comma at the end, so the text stays valid
        // JSON.
        map.insert(map.find("\"layers\""), "\"tilesets\":[" + tileset + "],");
        const TiledLevel level = read_tiled_level(map);
        EXPECT_EQ(loaded(level).StoneT[1], c.type) << c.what;
        // Two findings are expected, but only the first, the warning about the tile, is looked at.
        ASSERT_EQ(level.issues.size(), 2U) << c.what;
        EXPECT_EQ(level.issues[0].severity, TiledIssue::Severity::warning) << c.what;
        EXPECT_NE(level.issues[0].message.find(c.said), std::string::npos)
            << c.what << ": " << level.issues[0].message;
    }
}

TEST(TiledLevel, UnknownPropertiesOfEveryTypeKeepTheirObject) {
    SKIP_WITHOUT_TILED_MAPS();
    // One property for each type Tiled can write, and one with no type. The last is a plain int,
    // so it is the unknown name and not the type that gets it skipped.
    const char* const properties[] = {
        R"({"name":"note","type":"string","value":"mine"})",
        R"({"name":"note","value":"no type given"})",
        R"({"name":"shiny","type":"bool","value":true})",
        R"({"name":"weight","type":"float","value":2.5})",
        R"({"name":"tint","type":"color","value":"#ff00ff00"})",
        R"({"name":"sound","type":"file","value":"crack.wav"})",
        R"({"name":"next","type":"object","value":3})",
        R"({"name":"loot","type":"class","propertytype":"Loot","value":{"gold":3}})",
        R"({"name":"count","type":"int","value":3})",
    };
    for (const char* p : properties) {
        const TiledLevel level = read_tiled_level(
            map_with("Stones", R"({"id":7,"x":39,"y":0,"properties":[)" + std::string(p) + "]}"));
        // The stone stays with the default type 1. Compare the string given for the known property
        // "type" above, which costs the object its place.
        EXPECT_EQ(loaded(level).StoneT[1], 1) << p;
        ASSERT_EQ(level.issues.size(), 2U) << p;
        EXPECT_EQ(level.issues[0].severity, TiledIssue::Severity::note) << p;
        EXPECT_NE(level.issues[0].message.find("it is skipped"), std::string::npos)
            << level.issues[0].message;
    }
}

TEST(TiledLevel, AMissingPlayerLayerIsAFinding) {
    SKIP_WITHOUT_TILED_MAPS();
    // Written out because map_with would add the Player layer. The empty Stones layer causes no
    // finding, so exactly one is left.
    const TiledLevel level = read_tiled_level(
        R"({"type":"map","layers":[{"type":"objectgroup","visible":true,"opacity":1,"name":"Stones","objects":[]}]})");
    ASSERT_EQ(level.issues.size(), 1U);
    EXPECT_EQ(level.issues[0].severity, TiledIssue::Severity::warning);
    EXPECT_EQ(level.issues[0].message, "the map has no Player layer: the player starts at (0, 0)");
}

TEST(TiledLevel, FindingsAndTheirQuotedNamesAreBounded) {
    SKIP_WITHOUT_TILED_MAPS();
    std::string objects;
    // Far more objects than the 60 slots there are, none with a slot of its own, so that the
    // findings run into the limit.
    for (int n = 0; n < 65536; ++n) {
        objects += (n == 0 ? "" : ",") + std::string(R"({"x":1,"y":0})");
    }
    const TiledLevel many = read_tiled_level(map_with("Stones", objects));
    // 200 findings are kept and one more entry stands for the rest, so memory does not grow with
    // the map.
    ASSERT_EQ(many.issues.size(), 201U);
    EXPECT_EQ(many.issues.back().severity, TiledIssue::Severity::error)
        << "the count has the severity of the worst finding left out";
    EXPECT_NE(many.issues.back().message.find("more findings are left out"), std::string::npos);

    std::string properties;
    // Each of these names is unknown, so each would give a note of its own: 20000 notes from a
    // single object.
    for (int n = 0; n < 20000; ++n) {
        properties += (n == 0 ? "" : ",") + std::string(R"({"name":"p)") + std::to_string(n) +
                      R"(","type":"string","value":"x"})";
    }
    // The object's name is 1 MiB long. Quoted whole in every finding it would make some 200 MiB of
    // text, so the messages have to shorten it.
    const TiledLevel named = read_tiled_level(
        map_with("Stones", R"({"id":1,"x":0,"y":0,"name":")" + std::string(1 << 20, 'n') +
                               R"(","properties":[)" + properties + "]}"));
    EXPECT_EQ(named.issues.size(), 201U);
    for (const TiledIssue& i : named.issues) {
        EXPECT_LT(i.message.size(), 300U);
    }
    // Leaving out findings does not leave out the object.
    EXPECT_EQ(loaded(named).StoneT[1], 1);
}

TEST(TiledLevel, TilesetsAndGidsOfAnyValueAreNoHarm) {
    SKIP_WITHOUT_TILED_MAPS();
    // Values past 64 bits, negative ones and entries of the wrong kind. With the lowest 64-bit
    // number as firstgid, gid minus firstgid no longer fits a signed 64-bit integer.
    const char* const tilesets[] = {
        R"({"firstgid":1e300})", R"({"firstgid":-5,"tiles":[{"id":"x"},7]})",
        R"({"firstgid":18446744073709551615})",
        R"({"firstgid":-9223372036854775808,"tiles":[{"id":0}]})", R"(7)"};
    // 4294967295 has all 32 bits set, the flip flags among them; the others are negative,
    // fractional, a string or too large for a gid.
    const char* const gids[] = {"1", "4294967295", "-1", "1.5", "\"1\"", "18446744073709551615"};
    for (const char* tileset : tilesets) {
        for (const char* gid : gids) {
            std::string map =
                map_with("Stones", R"({"id":7,"x":0,"y":0,"gid":)" + std::string(gid) + "}");
            map.insert(map.find("\"layers\""), "\"tilesets\":[" + std::string(tileset) + "],");
            // A gid that leads to no usable tile must not cost the object its place: the stone is
            // in slot 1 with the default type in all 30 pairs.
            EXPECT_EQ(loaded(read_tiled_level(map)).StoneT[1], 1) << tileset << " " << gid;
        }
    }
}

TEST(TiledLevel, ALayerTiledWouldNotShowIsPlayedAndNamed) {
    SKIP_WITHOUT_TILED_MAPS();
    struct Case {
        const char* members;
        const char* said;
    };
    // The members are pasted in front of "name", so each one ends in a comma.
    const Case cases[] = {
        {R"("opacity":1,)", "the layer Stones has no visible, so Tiled does not show it"},
        {R"("visible":true,)", "the layer Stones has no opacity above 0, so"},
        {R"("visible":true,"opacity":0,)", "the layer Stones has no opacity above 0, so"},
        {"", "the layer Stones has no visible and no opacity above 0, so Tiled does not show it: "
             "the game plays it all the same"},
    };
    for (const Case& c : cases) {
        // map_with cannot serve here, since it always writes both members. Player has them, so
        // only Stones can cause the finding.
        const TiledLevel level = read_tiled_level(
            R"({"type":"map","layers":[{"type":"objectgroup","visible":true,"opacity":1,)"
            R"("name":"Player","objects":[{"x":0,"y":0}]},{"type":"objectgroup",)" +
            std::string(c.members) + R"("name":"Stones","objects":[{"x":39,"y":0}]}]})");
        // A missing `visible` is not the same as `"visible":false`: the layer hidden that way in
        // JsonTwin is not played, this one is.
        EXPECT_EQ(loaded(level).StoneT[1], 1) << c.members;
        ASSERT_FALSE(level.issues.empty()) << c.members;
        EXPECT_EQ(level.issues[0].severity, TiledIssue::Severity::warning) << c.members;
        EXPECT_NE(level.issues[0].message.find(c.said), std::string::npos)
            << level.issues[0].message;
    }
}
