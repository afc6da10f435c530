// The level as a Tiled project: the map (level.tmj) with the ground as art
// and every stone, wall and enemy as a tile object in its layer, the
// project file with the object types and their properties, and the pictures
// the tilesets show, each tile with what it means to the game as tile
// properties.
#pragma once

#include "base/pixel_buffer.h"
#include "engine/form_image_lists.h"
#include "state/game_state.h"

#include <stdexcept>
#include <string>
#include <vector>

// A level the map cannot hold exactly: it names the object and the value.
class TiledExportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One picture a tileset shows: the game path it is loaded from, and the
// path in the project folder (forward slashes).
struct TiledPicture {
    std::string game_path;
    std::string project_path;
};

struct TiledProject {
    // level.tmj, towngame.tiled-project and objecttypes.json.
    std::string map;
    std::string project;
    std::string object_types;
    // The pictures to copy into the project folder.
    std::vector<TiledPicture> pictures;
    // The ground the game draws, for the map's image layer Ground.
    PixelBuffer ground;
};

inline constexpr const char* TiledMapFileName = "level.tmj";
// The name a level's own TMX map is exported under.
inline constexpr const char* TiledTmxMapFileName = "level.tmx";
inline constexpr const char* TiledProjectFileName = "towngame.tiled-project";
inline constexpr const char* TiledObjectTypesFileName = "objecttypes.json";
inline constexpr const char* TiledGroundFileName = "ground.png";

// The project of the level in `start` (the state after start-up), with the
// pictures of the initialized `lists`. Throws TiledExportError for a
// position Tiled's own save would change.
TiledProject tiled_project(const GameState& start, const FormImageLists& lists);
