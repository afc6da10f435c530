// How the game reads a level file given to it, and what a player is told of
// it: whether the game plays an empty level in its place, and why, or the
// level checker's errors and warnings about the level it plays.
#pragma once

#include "level_tools/finding.h"
#include "platform/file_lookup.h"

#include <string>
#include <vector>

// A given level file or map as the game reads it; each caller words the
// outcome its own way.
struct LevelReading {
    enum class Outcome {
        // A level or map the game plays.
        played,
        // A file with none of the sections the game reads: an empty level.
        no_level,
        // A map that cannot be read: an empty level.
        map_unreadable,
        // A file the reader refused for its size or kind: an empty level.
        refused,
        // A file that is not there or cannot be read: an empty level.
        unreadable,
    };
    Outcome outcome = Outcome::played;
    // The map reader's error, or what the refused file is.
    std::string reason;
    // The checker's findings, in line order, for a level played or no level.
    std::vector<Finding> findings;
};

LevelReading read_given_level(const GameFile& file);

struct LevelTroubles {
    // The file is refused, is no level or map the game can read, or cannot
    // be read: the player starts at (0, 0) in an empty level.
    bool read_as_empty = false;
    // For a file read as empty, the reason alone; otherwise the checker's
    // errors and warnings, in line order.
    std::vector<Finding> findings;
};

LevelTroubles level_troubles(const GameFile& file);
