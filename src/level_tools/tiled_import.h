// A Tiled map's level as the level file the game reads: each object's keys
// under a comment that names it, and only the keys that are set.
#pragma once

#include "content/tiled_level.h"

#include <string>
#include <string_view>

// The level file's text (CR LF line ends, as the game's own file has them),
// with a first comment naming `source`.
std::string level_file_text(const TiledLevel& level, std::string_view source);
