// The level as a Tiled project: the map (level.tmj) with the ground as art
// and every stone, wall and enemy as a tile object in its layer, the
// project file with the object types and their properties, and the pictures
// the tilesets show.
#pragma once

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
};

inline constexpr const char* TiledMapFileName = "level.tmj";
inline constexpr const char* TiledProjectFileName = "towngame.tiled-project";
inline constexpr const char* TiledObjectTypesFileName = "objecttypes.json";

// The project of the level in `start` (the state after start-up), with the
// pictures of the initialized `lists`. Throws TiledExportError for a
// position Tiled's own save would change.
TiledProject tiled_project(const GameState& start, const FormImageLists& lists);
