// The level file: player start and the level tables, read at start-up.
#pragma once

#include "state/game_state.h"

#include <string>

// `path` is written as the game writes it (backslashes, Windows-1252).
void load_level_file(const std::string& path, GameState& s);
