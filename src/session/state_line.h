// The state line: one JSON object with the tick, every field of the game
// state by name, and the window caption.
#pragma once

#include "state/game_state.h"

#include <cstdint>
#include <string>

// `caption` is Windows-1252, like DialogText; both are written as UTF-8.
std::string state_line(std::int64_t tick, const GameState& s, const std::string& caption);
