// The enemies in the logic tick: blocking by stones and walls, contact damage
// from enemy 1, enemy 1's chase of the player, and RevertEnemyStep which
// takes that chase step back.
#pragma once

#include "engine/image_list.h"
#include "state/game_state.h"

// Every live enemy is tested against stones and walls; each
// blocking touch takes back enemy 1's last chase step.
void enemy_obstacle_blocking(GameState& s);
// Enemy 1, alive and meeting the player's body, costs a hit point
// and takes the player's step back.
void enemy_contact_damage(GameState& s, const TDXImageList& Enemy);
// Enemy 1 steps EnemyS towards the player's body on each axis where
// it lies beyond it or touches its edge, whatever its hit points.
void enemy_chase(GameState& s, const TDXImageList& Enemy);

// Moves enemy 1 back against the directions of its last chase step, leaving
// the direction flags set, so each call moves it one step further.
void RevertEnemyStep(GameState& s);
