// The browser version writes no Tiled projects, which keeps a JSON library
// out of the page's download.
#include "level_tools/tiled_export.h"

TiledProject tiled_project(const GameState& /*start*/, const FormImageLists& /*lists*/) {
    throw TiledExportError("the browser version writes no Tiled projects: export the level "
                           "with the desktop game's --export-tiled DIR");
}
