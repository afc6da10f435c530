// The level checker on one level file or Tiled map named by its path, as a
// player picks one: the findings --check-level FILE gives for it.
#pragma once

#include "level_tools/finding.h"

#include <filesystem>
#include <vector>

// A file the game cannot read is one error: it plays as an empty level.
std::vector<Finding> check_level_file(const std::filesystem::path& file);
