// The obstacle tests shared by the player and the enemies: the stone box, the
// wall box, which stone types block, and the wall side codes. A mover is the
// player or an enemy at its world position (x, y).
#pragma once

#include "state/game_state.h"
#include "state/tile_grid.h"

#include <cstdint>

// The tile corners that touch a mover at (x, y): corner x within `reach` of
// x, corner y from y + top to y + bottom, bounds included.
struct TouchBox {
    std::int32_t reach;
    std::int32_t top;
    std::int32_t bottom;
};

inline constexpr TouchBox StoneBox{35, 10, 50};
inline constexpr TouchBox WallBox{30, 5, 60};

bool in_box(TouchBox box, TileCorner corner, std::int32_t x, std::int32_t y);
bool in_stone_box(TileCorner stone, std::int32_t x, std::int32_t y);
bool in_wall_box(TileCorner wall, std::int32_t x, std::int32_t y);

// Stone slot `slot` (its type not looked at) touches a mover at (x, y).
bool touches_stone(const GameState& s, int slot, std::int32_t x, std::int32_t y);
// Wall slot `slot` (its side code not looked at) touches a mover at (x, y).
bool touches_wall(const GameState& s, int slot, std::int32_t x, std::int32_t y);

// StoneHigh, StoneBreakable and StoneCracked always block; the low types
// StoneLow and StoneHeap only a player on the ground who is not standing on a
// stone (the player's flags are used for enemies too). Any other type blocks
// nothing.
bool stone_type_blocks(std::int32_t type, const GameState& s);

// The sides of a wall that block, as bits, for side code `code`; 0 for codes
// outside WallBottomLeft to WallTopRight, which never block.
std::int32_t wall_sides(std::int32_t code);
// Whether a touching wall whose blocking sides are `sides` blocks a mover at
// (x, y).
bool sides_block(std::int32_t sides, TileCorner wall, std::int32_t x, std::int32_t y);
// Whether a touching wall with side code `code` blocks a mover at (x, y).
bool side_code_blocks(std::int32_t code, TileCorner wall, std::int32_t x, std::int32_t y);
