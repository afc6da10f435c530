// The 39-pixel tile grid of stones and walls: a slot's column and row become
// the world position of its tile's top-left corner, wherever it is tested or
// drawn.
#pragma once

#include "base/wrap.h"
#include "state/game_state.h"

#include <cstdint>

inline constexpr std::int32_t TilePitch = 39;

struct TileCorner {
    std::int32_t x;
    std::int32_t y;
};

inline TileCorner stone_corner(const GameState& s, int slot) {
    return {wrap::mul(s.StoneX[slot], TilePitch), wrap::mul(s.StoneY[slot], TilePitch)};
}

inline TileCorner wall_corner(const GameState& s, int slot) {
    return {wrap::mul(s.WallX[slot], TilePitch), wrap::mul(s.WallY[slot], TilePitch)};
}
