// The level checker on one level file or Tiled map, as the game reads it:
// the findings --check-level gives for it.
#pragma once

#include "level_tools/finding.h"
#include "level_tools/level_troubles.h"

#include <filesystem>
#include <vector>

// The findings for a level as it was read. A file the game reads as empty
// is one error saying why: it plays as an empty level.
std::vector<Finding> level_findings(LevelReading reading);

// The same for the file at `file`, as a player picks one.
std::vector<Finding> check_level_file(const std::filesystem::path& file);
