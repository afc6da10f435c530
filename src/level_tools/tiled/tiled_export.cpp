// Writing the level as a Tiled project, in the desktop builds. Each picture
// is a tileset of one tile aligned at its top-left corner, with the key
// colour as Tiled's transparent colour, so that a tile object lies where the
// game draws it.
#include "level_tools/tiled_export.h"

#include "content/level_file.h"
#include "content/sprite_catalogue.h"
#include "content/tiled_level.h"
#include "render/slot_objects.h"
#include "render/world_ground.h"
#include "state/tile_grid.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

using nlohmann::ordered_json;

namespace {

// The ground the game draws: 21 by 21 tiles of 40 pixels from (0, 0).
constexpr int GroundPixels = GroundSpan;
// Room around the objects, in tiles.
constexpr int MarginTiles = 2;
// A level cell in pixels, in 64 bits so that no far cell wraps.
constexpr long long Pitch = TilePitch;

// Ties one list slot to the global tile id the map uses for it. `list` is borrowed from the
// caller's image lists and compared by address, so those lists must stay in place while an entry
// is in use.
struct Tileset {
    const TDXImageList* list;
    int slot;
    int firstgid;
    // The picture's name in the game's catalogue.
    std::string path;
};

// Both the image entry in a tileset and the picture list in write() go through here, so the two
// spellings stay the same: `a\b.bmp` becomes `a/b.bmp`.
std::string project_path_of(const std::string& game_path) {
    std::string path = game_path;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The constructor settles the tilesets, then write() builds the objects, which look up their tile
// ids there and advance the object id and the extents as they go. Nothing resets that running
// state, so one writer makes one project.
class ProjectWriter {
  public:
    ProjectWriter(const GameState& s, const FormImageLists& lists) : s_(s), lists_(lists) {
        for (const CatalogueEntry& e : sprite_catalogue()) {
            const TDXImageList* list = e.list == "wald"    ? &lists.wald
                                       : e.list == "Enemy" ? &lists.Enemy
                                                           : nullptr;
            // An entry of another list, or one whose slot holds no picture, gets no tileset;
            // gid_of() then finds nothing for it.
            if (list == nullptr || !list->item(e.slot).has_picture()) {
                continue;
            }
            // Each tileset holds a single tile, so ids run 1, 2, 3 without gaps, however many
            // entries were skipped. 0 stays free, as Tiled reads it as no tile.
            const int gid = static_cast<int>(tilesets_.size()) + 1;
            tilesets_.push_back({list, e.slot, gid, e.path});
        }
    }

    // The object layers come first, because the map's size and its next object id are known only
    // once each object has been made.
    TiledProject write() {
        ordered_json stones = layer(2, TiledStonesLayer);
        ordered_json walls = layer(3, TiledWallsLayer);
        ordered_json enemies = layer(4, TiledEnemiesLayer);
        ordered_json player = layer(5, TiledPlayerLayer);
        player["objects"].push_back(player_object());
        // Slots count from 1. A slot's stone, wall and enemy take their ids in turn, after the
        // player's id 1, and an empty slot uses none.
        for (int n = 1; n <= LevelSlots; ++n) {
            add_stone(n, stones);
            add_wall(n, walls);
            add_enemy(n, enemies);
        }
        // The map covers the ground even when the objects reach less far: 840 pixels on the
        // 39-pixel grid round up to 22 tiles, and the margin makes 24. Objects further right or
        // down widen it.
        const long long columns =
            std::max<long long>(tiles(right_), tiles(GroundPixels)) + MarginTiles;
        const long long rows =
            std::max<long long>(tiles(bottom_), tiles(GroundPixels)) + MarginTiles;
        // `nextlayerid` is 6 because the layers below use 1 to 5; a further layer has to raise it.
        // `next_id_` is read here as the first id no object has taken.
        ordered_json map = {
            {"type", "map"},
            {"version", "1.8"},
            {"tiledversion", "1.8.2"},
            {"orientation", "orthogonal"},
            {"renderorder", "right-down"},
            {"width", columns},
            {"height", rows},
            {"tilewidth", TiledTileSize},
            {"tileheight", TiledTileSize},
            {"infinite", false},
            {"nextlayerid", 6},
            {"nextobjectid", next_id_},
            {"compressionlevel", -1},
        };
        // Tiled draws layers in this order, so the ground lies at the bottom and the player on
        // top.
        map["layers"] = ordered_json::array({ground_layer(), stones, walls, enemies, player});
        map["tilesets"] = tilesets();
        TiledProject project;
        project.map = map.dump(1) + "\n";
        project.project = project_file().dump(4) + "\n";
        project.object_types = object_types().dump(4) + "\n";
        for (const Tileset& t : tilesets_) {
            // The second path must equal the `image` that tilesets() writes, or the map would not
            // find its picture.
            project.pictures.push_back({t.path, project_path_of(t.path)});
        }
        project.ground = ground_picture();
        return project;
    }

  private:
    // Rounds up, so that a partly covered tile counts: 39 pixels give 1 tile, 40 give 2. It is
    // meant for lengths from 0 up, which the extents are, since they start at 0 and only grow.
    static long long tiles(long long pixels) {
        return (pixels + TiledTileSize - 1) / TiledTileSize;
    }

    // An empty object layer for write() to fill. The draw order `index` keeps the objects in list
    // order, thus in slot order, where Tiled would otherwise sort them by their y.
    static ordered_json layer(int id, std::string_view name) {
        return {{"type", "objectgroup"},
                {"id", id},
                {"name", name},
                {"visible", true},
                {"opacity", 1},
                {"x", 0},
                {"y", 0},
                {"draworder", "index"},
                {"objects", ordered_json::array()}};
    }

    static ordered_json int_property(std::string_view name, std::int32_t value) {
        return {{"name", name}, {"type", "int"}, {"value", value}};
    }

    // A position in pixels Tiled holds exactly, or the export stops.
    static long long exact(long long pixels, const std::string& label, std::string_view what) {
        // Both limits themselves still pass. The throw leaves write() before it returns anything,
        // so no partial project reaches the caller.
        if (pixels < -TiledExactPixels || pixels > TiledExactPixels) {
            throw TiledExportError(label + ": its " + std::string(what) + " lies at pixel " +
                                   std::to_string(pixels) + ", past the " +
                                   std::to_string(TiledExactPixels) +
                                   " pixels that Tiled saves exactly; the level is not exported");
        }
        return pixels;
    }

    // Matches the list by address, not by name. The result is 0 for a picture without a tileset,
    // and the object is then written as a rectangle of that picture's size.
    int gid_of(const TDXImageList& list, int slot) const {
        for (const Tileset& t : tilesets_) {
            if (t.list == &list && t.slot == slot) {
                return t.firstgid;
            }
        }
        return 0;
    }

    // Each call uses up an id and stretches the extents, so call it only for an object that goes
    // into the map. x and y are the top-left corner for rectangles and tile objects alike, as the
    // tilesets are aligned that way.
    ordered_json object(const std::string& name, std::string_view type, long long x, long long y,
                        int gid, int width, int height) {
        ordered_json o = {{"id", next_id_++}, {"name", name}, {"type", type}};
        // Without the key Tiled takes the object for a plain shape.
        if (gid != 0) {
            o["gid"] = gid;
        }
        o["x"] = x;
        o["y"] = y;
        o["width"] = width;
        o["height"] = height;
        o["rotation"] = 0;
        o["visible"] = true;
        right_ = std::max(right_, x + width);
        bottom_ = std::max(bottom_, y + height);
        return o;
    }

    // The picture of `list` slot `picture` when the list has it, else a
    // plain rectangle of the tile's size.
    ordered_json placed(const std::string& name, LevelObjectKind kind, long long x, long long y,
                        const TDXImageList& list, long long picture, int slot,
                        const std::vector<std::int32_t>& values) {
        // The range is tested in 64 bits before the cast and before item() is asked, so a huge
        // number cannot wrap round to a real slot. Callers pass -1 for no picture.
        const bool has = picture >= 0 && picture < list.count() &&
                         list.item(static_cast<int>(picture)).has_picture();
        const int p = has ? static_cast<int>(picture) : 0;
        const int width = has ? list.item(p).width() : TiledTileSize;
        const int height = has ? list.item(p).height() : TiledTileSize;
        ordered_json o =
            object(name, tiled_type_name(kind), x, y, has ? gid_of(list, p) : 0, width, height);
        ordered_json properties = ordered_json::array({int_property("slot", slot)});
        const std::vector<TiledProperty> known = tiled_properties(kind);
        // `values` must follow the order of tiled_properties() for the kind. Too few values make
        // at() throw; surplus ones would be dropped without notice.
        for (std::size_t i = 0; i < known.size(); ++i) {
            properties.push_back(int_property(known[i].name, values.at(i)));
        }
        o["properties"] = properties;
        return o;
    }

    ordered_json player_object() {
        const std::string label = "the player";
        // The player's position is already in pixels, so it is not multiplied by the cell pitch. A
        // point has no size, hence the zeros.
        ordered_json o = object("Player", "player", exact(s_.PlayerX, label, "x"),
                                exact(s_.PlayerY, label, "y"), 0, 0, 0);
        o["point"] = true;
        return o;
    }

    void add_stone(int n, ordered_json& layer) {
        const std::int32_t x = s_.StoneX[n];
        const std::int32_t y = s_.StoneY[n];
        const std::int32_t t = s_.StoneT[n];
        // Only a slot with all fields zero counts as empty. A stone of type 0 in column 3 is still
        // written, as a rectangle, so its position is not lost.
        if (x == 0 && y == 0 && t == 0) {
            return;
        }
        const std::string name = "stone " + std::to_string(n);
        // The render layer's item for the type, in 64 bits: a type too large
        // for one names no picture.
        const long long picture = t == 0 ? -1 : static_cast<long long>(t) + stone_item(0);
        layer["objects"].push_back(
            placed(name, LevelObjectKind::Stone, exact(Pitch * x, name, "column"),
                   exact(Pitch * y, name, "row"), lists_.wald, picture, n, {t}));
    }

    void add_wall(int n, ordered_json& layer) {
        const std::int32_t x = s_.WallX[n];
        const std::int32_t y = s_.WallY[n];
        const std::int32_t t = s_.WallT[n];
        const std::int32_t g = s_.WallG[n];
        if (x == 0 && y == 0 && t == 0 && g == 0) {
            return;
        }
        const std::string name = "wall " + std::to_string(n);
        // `t` decides whether there is a picture and `g` which one. With t = 0 and g = 5 the wall
        // becomes a rectangle, yet both numbers are kept as its properties.
        const long long picture = t == 0 ? -1 : static_cast<long long>(g) + wall_item(0);
        layer["objects"].push_back(
            placed(name, LevelObjectKind::Wall, exact(Pitch * x, name, "column"),
                   exact(Pitch * y, name, "row"), lists_.wald, picture, n, {t, g}));
    }

    void add_enemy(int n, ordered_json& layer) {
        const std::int32_t x = s_.EnemyX[n];
        const std::int32_t y = s_.EnemyY[n];
        const std::int32_t t = s_.EnemyT[n];
        const std::int32_t e = s_.EnemyE[n];
        const std::int32_t step = s_.EnemyS[n];
        if (x == 0 && y == 0 && t == 0 && e == 0 && step == 0) {
            return;
        }
        const std::string name = n == 1 ? "enemy 1 (chases)" : "enemy " + std::to_string(n);
        // Type 1 stands as picture 6 before the first tick; type 2 shows
        // picture 7 in its turn.
        const long long picture = e <= 0 ? -1 : t == 1 ? 6 : t == 2 ? 7 : -1;
        // Enemies stand at pixel positions, unlike stones and walls, which are placed by cell. The
        // values go in the order type, `e`, step. An enemy with `e` at 0 or below has no picture,
        // whatever its type.
        layer["objects"].push_back(placed(name, LevelObjectKind::Enemy, exact(x, name, "x"),
                                          exact(y, name, "y"), lists_.Enemy, picture, n,
                                          {t, e, step}));
    }

    // The ground as the game draws it, one picture of its 840 by 840
    // pixels: a tile layer on the map's 39-pixel grid could not hold the
    // 40-pixel ground tiles.
    static ordered_json ground_layer() {
        // Locked, so that the ground is not dragged along while objects are edited. The stated
        // size must match what ground_picture() returns.
        return {{"type", "imagelayer"},
                {"id", 1},
                {"name", "Ground"},
                {"visible", true},
                {"opacity", 1},
                {"x", 0},
                {"y", 0},
                {"locked", true},
                {"image", TiledGroundFileName},
                {"imagewidth", GroundPixels},
                {"imageheight", GroundPixels}};
    }

    PixelBuffer ground_picture() const {
        PixelBuffer ground(GroundPixels, GroundPixels);
        const TPictureCollectionItem& item = lists_.wald.item(WaldGround);
        // Without a ground picture the buffer goes out as constructed, still at the full size that
        // the image layer states.
        if (!item.has_picture()) {
            return ground;
        }
        const PixelBuffer& tile = *item.picture();
        for (int y = 0; y < GroundPixels; ++y) {
            for (int x = 0; x < GroundPixels; ++x) {
                // The remainders repeat the tile from the top-left corner: with a tile 40 pixels
                // wide, column 85 shows the tile's column 5.
                ground.set_pixel(x, y, tile.pixel(x % tile.width(), y % tile.height()));
            }
        }
        return ground;
    }

    // What a picture means to each kind, as tile properties: a wald picture
    // is the stone type and the wall picture that draw it, an Enemy picture
    // the enemy type whose frames show it.
    static ordered_json tile_meaning(const Tileset& t) {
        // Reverses the sums in add_stone() and add_wall(): there the picture is the number plus
        // the item of 0, here that item is taken off again. A change to one side needs the same
        // change on the other. Enemy slot 0 gets an empty property list.
        ordered_json properties = ordered_json::array();
        if (t.list->name() == "wald") {
            properties.push_back(int_property(TiledStoneTypeTileProperty, t.slot - stone_item(0)));
            properties.push_back(int_property(TiledWallPictureTileProperty, t.slot - wall_item(0)));
        } else if (t.slot >= 1) {
            properties.push_back(
                int_property(TiledEnemyTypeTileProperty, enemy_type_of_item(t.slot)));
        }
        return ordered_json::array({{{"id", 0}, {"properties", properties}}});
    }

    ordered_json tilesets() const {
        ordered_json list = ordered_json::array();
        for (const Tileset& t : tilesets_) {
            const TPictureCollectionItem& item = t.list->item(t.slot);
            const std::string path = project_path_of(t.path);
            // The file name without folder and ending: in `pics/stone.bmp` the slash is at 4 and
            // the dot at 10, so 5 characters from 5 give `stone`. With no slash, rfind() gives
            // npos, and the unsigned sums wrap to start 0 and the length up to the dot.
            const std::string stem =
                path.substr(path.rfind('/') + 1, path.rfind('.') - path.rfind('/') - 1);
            ordered_json set = {
                {"firstgid", t.firstgid},
                {"name", t.list->name() + " " + std::to_string(t.slot) + " " + stem},
                {"tilewidth", item.width()},
                {"tileheight", item.height()},
                {"tilecount", 1},
                {"columns", 1},
                {"margin", 0},
                {"spacing", 0},
                {"image", path},
                {"imagewidth", item.width()},
                {"imageheight", item.height()},
                {"objectalignment", "topleft"},
            };
            if (item.Transparent) {
                char colour[8];
                const Color c = item.TransparentColor;
                // Red is taken from bits 16 to 23, then green, then blue: 0xFF0080 gives
                // `#ff0080`. The masks keep each part to two digits, so the text and its closing
                // zero fill the 8 bytes exactly.
                std::snprintf(colour, sizeof colour, "#%02x%02x%02x", (c >> 16) & 0xFF,
                              (c >> 8) & 0xFF, c & 0xFF);
                set["transparentcolor"] = colour;
            }
            set["tiles"] = tile_meaning(t);
            list.push_back(set);
        }
        return list;
    }

    // Serves both the project file and the object types file, so that the two give a class the
    // same members and defaults. The slot comes first, as in placed().
    static ordered_json members(LevelObjectKind kind) {
        ordered_json list = ordered_json::array({int_property("slot", 0)});
        for (const TiledProperty& p : tiled_properties(kind)) {
            list.push_back(int_property(p.name, p.default_value));
        }
        return list;
    }

    static ordered_json project_file() {
        ordered_json types = ordered_json::array();
        int id = 1;
        for (LevelObjectKind kind :
             {LevelObjectKind::Stone, LevelObjectKind::Wall, LevelObjectKind::Enemy}) {
            types.push_back({{"id", id++},
                             {"name", tiled_type_name(kind)},
                             {"type", "class"},
                             {"members", members(kind)}});
        }
        return {{"automappingRulesFile", ""},
                {"commands", ordered_json::array()},
                {"extensionsPath", "extensions"},
                {"folders", ordered_json::array({"."})},
                {"objectTypesFile", TiledObjectTypesFileName},
                {"propertyTypes", types}};
    }

    static ordered_json object_types() {
        ordered_json types = ordered_json::array();
        // Colours pair with the kinds below by position; a kind added there without a colour here
        // makes at() throw.
        const std::array<const char*, 3> colours = {"#a0a0a4", "#c0392b", "#27ae60"};
        std::size_t i = 0;
        for (LevelObjectKind kind :
             {LevelObjectKind::Stone, LevelObjectKind::Wall, LevelObjectKind::Enemy}) {
            types.push_back({{"name", tiled_type_name(kind)},
                             {"color", colours.at(i++)},
                             {"properties", members(kind)}});
        }
        // The player is no LevelObjectKind, so it is added by hand. The name must equal the type
        // that player_object() writes.
        types.push_back(
            {{"name", "player"}, {"color", "#2980b9"}, {"properties", ordered_json::array()}});
        return types;
    }

    // Both references belong to the caller and must outlive the writer.
    const GameState& s_;
    const FormImageLists& lists_;
    std::vector<Tileset> tilesets_;
    int next_id_ = 1;
    // The furthest right and bottom edges so far, in pixels. Starting from 0, they ignore objects
    // that lie wholly at negative positions.
    long long right_ = 0;
    long long bottom_ = 0;
};

} // namespace

// Builds everything in memory. The pictures must already be in `lists`, since only slots that have
// one become tilesets. A TiledExportError for a position too far out passes through to the caller.
TiledProject tiled_project(const GameState& start, const FormImageLists& lists) {
    return ProjectWriter(start, lists).write();
}
