// A crowded level built in code: 60 stones, 60 walls and 60 live enemies on
// the visible screen and a 300-character dialogue line, the worst case the
// level file allows for the frame and the tick.
#pragma once

#include "state/game_state.h"

// Overwrites the level tables, the player's position and DialogText of a
// state that start-up has filled.
void make_dense_level(GameState& s);
