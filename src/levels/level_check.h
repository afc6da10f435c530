// The level checker: what the game will make of a level file and a dialogue
// line, as findings for the level maker. It asks the game's own reader,
// loader, drawing and obstacle rules, and changes nothing the game does.
#pragma once

#include "levels/dialogue_check.h"
#include "levels/finding.h"
#include "platform/ini_file.h"

#include <vector>

// Findings for a level file as the reader read it, in line order.
std::vector<Finding> check_level(const TIniFile& ini);
