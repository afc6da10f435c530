// Enemy and player rectangles for the punch and for enemy contact. An
// enemy's size is that of item EnemyT of the Enemy list, looked up at every
// use; a type outside the list raises ListIndexError.
#pragma once

#include "engine/image_list.h"
#include "state/game_state.h"

#include <cstdint>

// A rectangle in world pixels, bounds included.
struct WorldRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

std::int32_t enemy_width(const GameState& s, const TDXImageList& Enemy, int slot);
std::int32_t enemy_height(const GameState& s, const TDXImageList& Enemy, int slot);

// The player's body: 35 wide from PlayerX, from 40 to 68 below PlayerY.
WorldRect player_body(const GameState& s);
// `r` moved by (dx, dy).
WorldRect moved(WorldRect r, std::int32_t dx, std::int32_t dy);

// The rectangle of enemy `slot` overlaps `r` or shares an edge with it.
bool enemy_meets(const GameState& s, const TDXImageList& Enemy, int slot, WorldRect r);
