// The player against the obstacles: stone and wall blocking after the step,
// and the standing-on-stone record that lets a player who jumped onto a low
// stone walk across its neighbours.
#pragma once

#include "state/game_state.h"

#include <string>

// Takes the step back for each blocking stone the player touches.
void player_stone_blocking(GameState& s);
// Takes the step back for each touched wall whose side code blocks,
// and writes every touched wall's side code into the caption.
void player_wall_blocking(GameState& s, std::string& Caption);
// OnStone and OnStoneIndex from the stones the player touches now.
void standing_on_stone_detection(GameState& s);
