// Level checking, slot by slot: the level as the load filled it, judged by
// the frame's picture choice, the tick's size lookups and the obstacle
// tests.
#pragma once

#include "level_tools/finding.h"
#include "level_tools/line_check.h"
#include "state/game_state.h"

#include <vector>

// Findings about the loaded level `s`, each on the line of the key it is
// about (from `kept`).
std::vector<Finding> check_slots(const GameState& s, const KeyLines& kept);
