// Test support: stones, walls and enemies put into a game state's level
// tables, one slot at a time.
#pragma once

#include "state/game_state.h"

#include <cstdint>

namespace level_slots {

inline void stone(GameState& s, int slot, std::int32_t col, std::int32_t row, std::int32_t type) {
    s.StoneX[slot] = col;
    s.StoneY[slot] = row;
    s.StoneT[slot] = type;
}

// `code` (WallT) gives the sides that block, `picture` (WallG) its wald item.
inline void wall(GameState& s, int slot, std::int32_t col, std::int32_t row, std::int32_t code,
                 std::int32_t picture = 1) {
    s.WallX[slot] = col;
    s.WallY[slot] = row;
    s.WallT[slot] = code;
    s.WallG[slot] = picture;
}

inline void enemy(GameState& s, int slot, std::int32_t x, std::int32_t y, std::int32_t type,
                  std::int32_t hp, std::int32_t step = 0) {
    s.EnemyX[slot] = x;
    s.EnemyY[slot] = y;
    s.EnemyT[slot] = type;
    s.EnemyE[slot] = hp;
    s.EnemyS[slot] = step;
}

} // namespace level_slots
