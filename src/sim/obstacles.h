// The obstacle tests shared by the player and the enemies: the stone box, the
// wall box, which stone types block, and the wall side codes. A mover is the
// player or an enemy at its world position (x, y).
#pragma once

#include "state/game_state.h"

#include <cstdint>

// A tile's top-left corner in world pixels: column and row times 39.
struct TileCorner {
    std::int32_t x;
    std::int32_t y;
};

TileCorner stone_corner(const GameState& s, int slot);
TileCorner wall_corner(const GameState& s, int slot);

// The mover's x within 35 of the stone's and its y from 50 to 10 above it,
// bounds included.
bool in_stone_box(TileCorner stone, std::int32_t x, std::int32_t y);
// The mover's x within 30 of the wall's and its y from 60 to 5 above it,
// bounds included.
bool in_wall_box(TileCorner wall, std::int32_t x, std::int32_t y);

// Stone slot `slot` (its type not looked at) touches a mover at (x, y).
bool touches_stone(const GameState& s, int slot, std::int32_t x, std::int32_t y);
// Wall slot `slot` (its side code not looked at) touches a mover at (x, y).
bool touches_wall(const GameState& s, int slot, std::int32_t x, std::int32_t y);

// Types 1, 3 and 4 always block; the low types 2 and 5 only a player on the
// ground who is not standing on a stone (the player's flags are used for
// enemies too). Any other type blocks nothing.
bool stone_type_blocks(std::int32_t type, const GameState& s);

// Whether a touching wall with side code `code` blocks a mover at (x, y);
// codes outside 1 to 9 never block.
bool side_code_blocks(std::int32_t code, TileCorner wall, std::int32_t x, std::int32_t y);
