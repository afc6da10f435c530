// The browser version reads level files only: a Tiled map is refused with
// the way to play it, which keeps a JSON library out of the page's download.
#include "content/tiled_level.h"

TiledLevel read_tiled_level(std::string_view /*text*/, const std::filesystem::path& /*folder*/) {
    throw TiledMapError("the browser version reads level files (.ini) only, no Tiled maps: "
                        "play the map in the desktop game, or turn it into a level file "
                        "there with --import-tiled FILE.tmj --output FILE.ini");
}
