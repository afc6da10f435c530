// What a player is told of a level file given to the game: whether the game
// plays an empty level in its place, and why, or the level checker's
// errors and warnings about the level it plays.
#pragma once

#include "level_tools/finding.h"
#include "platform/file_lookup.h"

#include <vector>

struct LevelTroubles {
    // The file is refused, is no level or map the game can read, or cannot
    // be read: the player starts at (0, 0) in an empty level.
    bool read_as_empty = false;
    // For a file read as empty, the reason alone; otherwise the checker's
    // errors and warnings, in line order.
    std::vector<Finding> findings;
};

LevelTroubles level_troubles(const GameFile& file);
