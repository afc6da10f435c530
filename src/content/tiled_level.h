// A level made in Tiled: the level read from a Tiled map (JSON or TMX), its
// objects as the game's slots and values, with what the reader made of each
// object that is not quite what the game needs.
#pragma once

#include "state/game_state.h"
#include "state/tile_grid.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Stones and walls lie on tiles of this many pixels; so do the map's tiles.
inline constexpr int TiledTileSize = TilePitch;
// A map file larger than this is no real map.
inline constexpr std::uintmax_t MaxTiledMapBytes = std::uintmax_t{8} << 20;
// Tiled's own TMX save writes a position with six significant digits, so
// only whole pixels up to this size survive its load and save unchanged.
inline constexpr std::int64_t TiledExactPixels = 999999;

// The object layers the game reads, and the one that holds the player.
inline constexpr std::string_view TiledStonesLayer = "Stones";
inline constexpr std::string_view TiledWallsLayer = "Walls";
inline constexpr std::string_view TiledEnemiesLayer = "Enemies";
inline constexpr std::string_view TiledPlayerLayer = "Player";

// The tile properties of the exported tilesets that give a placed
// picture's meaning: the stone type, wall picture or enemy type it shows.
inline constexpr std::string_view TiledStoneTypeTileProperty = "stone_type";
inline constexpr std::string_view TiledWallPictureTileProperty = "wall_picture";
inline constexpr std::string_view TiledEnemyTypeTileProperty = "enemy_type";

enum class LevelObjectKind { Stone, Wall, Enemy };

// One custom property of a kind: its name in Tiled, the level file's key
// letter it sets and the value a new object of the kind has.
struct TiledProperty {
    std::string_view name;
    char letter;
    std::int32_t default_value;
};

// The properties of a kind besides `slot`, in the level file's key order.
std::vector<TiledProperty> tiled_properties(LevelObjectKind kind);
// "stone", "wall", "enemy": the object type in Tiled.
std::string_view tiled_type_name(LevelObjectKind kind);
// "Stone", "Wall", "enemy": the level file's section of the kind.
std::string_view level_section_name(LevelObjectKind kind);

// One stone, wall or enemy in its slot, with the level file's values by key
// letter ('X', 'Y', 'T', 'G', 'E', 'S'); X and Y are columns and rows for
// stones and walls, world pixels for enemies.
struct LevelObject {
    LevelObjectKind kind = LevelObjectKind::Stone;
    int slot = 0;
    // How the map names it: `Stones "boulder" (id 4)`.
    std::string label;
    std::vector<std::pair<char, std::int32_t>> values;
};

// What the reader made of an object that the game cannot take as it
// stands: how serious, and what it says (UTF-8, one line, naming the
// object).
struct TiledIssue {
    enum class Severity { note, warning, error };
    Severity severity;
    std::string message;
};

struct TiledLevel {
    std::optional<std::int32_t> pos_x;
    std::optional<std::int32_t> pos_y;
    // How the map names the player's object; empty without one.
    std::string player_label;
    // In slot order within each kind: stones, walls, enemies.
    std::vector<LevelObject> objects;
    std::vector<TiledIssue> issues;
};

// A map the game cannot read at all: neither JSON nor XML, not a map, too large.
class TiledMapError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Whether `text` is a Tiled map by how it starts, past a byte-order mark
// and blanks: a JSON object (`{` and then a key or `}`), or an XML document
// whose first element is `<map`. A level file starts otherwise, even one
// whose first line begins with `{` or `<`, which the level reader skips.
bool is_tiled_map_text(std::string_view text);
// Whether `text` opens as XML, by its first byte past a byte-order mark and
// blanks: a map, tileset or template saved as TMX rather than as JSON.
bool is_xml_text(std::string_view text);
// Whether the file `path` holds a Tiled map: its content as
// is_tiled_map_text judges it, or else a map's extension (.tmj, .json, .tmx,
// any case), so that a broken map is refused as a map.
bool is_tiled_map_file(const std::filesystem::path& path);

// The level of a map's text, JSON or TMX. With the map's `folder`, each
// tileset and template file the map names is read from there, and one that
// is missing or unreadable is a warning. Throws TiledMapError saying why.
TiledLevel read_tiled_level(std::string_view text, const std::filesystem::path& folder = {});
// The same for a file, read with the cap MaxTiledMapBytes. Throws
// TiledMapError naming the file.
TiledLevel read_tiled_level_file(const std::filesystem::path& path);

// Sets the player's start and every slot of the level tables as the level
// file's load would from the same values: what the map leaves out is 0.
void load_level(const TiledLevel& level, GameState& s);
