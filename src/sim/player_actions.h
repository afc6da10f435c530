// The player's jump and punch in the logic tick: starting them from the held
// keys and advancing their shared ActionFrame.
#pragma once

#include "state/game_state.h"

// Jumping and Punching from HeldJump and HeldPunch.
void action_start(GameState& s);
// Advances a running jump, with the hang at its top while A is held.
void jump_advance(GameState& s);
// Advances a running punch.
void punch_advance(GameState& s);
