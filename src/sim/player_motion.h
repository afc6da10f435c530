// The player's motion in the logic tick: camera follow, direction choice,
// idle test, base animation mode, speed ramp, animation counters, the
// player's step, the run reset, and RevertPlayerStep which takes the step back.
#pragma once

#include "state/game_state.h"

// Moves the camera towards the dead zone by the previous tick's Speed.
void camera_follow(GameState& s);
// MoveDir from the held arrows; down beats up, left beats right.
void direction_choice(GameState& s);
// Idle when no arrow is held.
void idle_test(GameState& s);
// AnimMode walk, or stand when idle.
void base_animation_mode(GameState& s);
// RunTicks counts on; Speed 10 once it passes 10, else 5.
void speed_ramp(GameState& s);
// WalkFrame and EnemyFrame.
void animation_counters(GameState& s);
// Moves the player by Speed along MoveDir and sets Facing, unless idle.
void player_step(GameState& s);
// RunTicks back to 0 when idle with A released.
void run_reset(GameState& s);

// Moves the player back against MoveDir by the current Speed, shows the stand
// sprite when no action runs, and sets MoveDir to MoveNone so that later calls
// move nothing.
void RevertPlayerStep(GameState& s);
