// The stones and walls that can block a mover in the current tick, gathered
// once and sorted by x, so that many movers that keep their place are each
// tested against only the few obstacles in their column range.
#pragma once

#include "state/game_state.h"

#include <array>
#include <cstdint>

class BlockingObstacles {
  public:
    // Stones whose type blocks (with the player's Jumping and OnStone as they
    // are now) and walls whose side code is 1 to 9.
    explicit BlockingObstacles(const GameState& s);

    // How many of them block a mover at (x, y): the number of take-backs the
    // per-slot tests make for a mover that stays where it is.
    int count_blocking(std::int32_t x, std::int32_t y) const;

    struct Obstacle {
        // The tile's corner in world pixels.
        std::int32_t x;
        std::int32_t y;
        // Which sides of a wall block, as wall_sides gives them; 0 for stones.
        std::int32_t sides;
    };

  private:
    static constexpr int Slots = 100;
    std::array<Obstacle, Slots> stones_{};
    std::array<Obstacle, Slots> walls_{};
    int stone_count_ = 0;
    int wall_count_ = 0;
};
