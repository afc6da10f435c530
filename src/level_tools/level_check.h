// The level checker: what the game will make of a level file and a dialogue
// line, as findings for the level maker. It asks the game's own reader,
// loader, drawing and obstacle rules, and changes nothing the game does.
#pragma once

#include "content/tiled_level.h"
#include "engine/ini_file.h"
#include "level_tools/dialogue_check.h"
#include "level_tools/finding.h"

#include <vector>

// Findings for a level file as the reader read it, in line order.
std::vector<Finding> check_level(const TIniFile& ini);

// What the Tiled map reader said of the map, as a finding about the whole
// file (line 0).
Finding finding_of(const TiledIssue& issue);

// Findings for a Tiled map's level: what the reader made of its objects,
// then the level as the load filled it. Each is about the file as a whole
// (line 0) and names its object.
std::vector<Finding> check_tiled_level(const TiledLevel& level);
