// Enemy-obstacle blocking against the plain per-slot rule (every live enemy,
// every stone, then every wall, one take-back of enemy 1 per blocking touch)
// on many seeded states: crowded tiles, all stone types and side codes,
// positions at the 32-bit limits, and the player jumping or on a stone.
#include "base/wrap.h"
#include "sim/enemies.h"
#include "sim/obstacles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace {

void reference_blocking(GameState& s) {
    for (int j = 1; j <= 100; ++j) {
        if (s.EnemyE[j] <= 0) {
            continue;
        }
        for (int i = 1; i <= 100; ++i) {
            if (stone_type_blocks(s.StoneT[i], s) &&
                touches_stone(s, i, s.EnemyX[j], s.EnemyY[j])) {
                RevertEnemyStep(s);
            }
        }
        for (int i = 1; i <= 100; ++i) {
            if (s.WallT[i] != 0 && touches_wall(s, i, s.EnemyX[j], s.EnemyY[j]) &&
                side_code_blocks(s.WallT[i], wall_corner(s, i), s.EnemyX[j], s.EnemyY[j])) {
                RevertEnemyStep(s);
            }
        }
    }
}

class RandomLevel {
  public:
    explicit RandomLevel(std::uint32_t seed) : rng_(seed) {}

    GameState make() {
        GameState s;
        // Near limits, the tile grid is multiplied by 39 and wraps.
        const bool far = pick(0, 3) == 0;
        const std::int32_t base = far ? std::numeric_limits<std::int32_t>::max() / 39 - 3 : 0;
        for (int n = 1; n <= 100; ++n) {
            s.StoneX[n] = base + pick(0, 6);
            s.StoneY[n] = base + pick(0, 6);
            s.StoneT[n] = pick(-1, 7);
            s.WallX[n] = base + pick(0, 6);
            s.WallY[n] = base + pick(0, 6);
            s.WallT[n] = pick(0, 3) == 0 ? 0 : pick(-1, 11);
            s.EnemyX[n] = wrap::add(wrap::mul(base, 39), pick(-40, 280));
            s.EnemyY[n] = wrap::add(wrap::mul(base, 39), pick(-60, 280));
            s.EnemyE[n] = pick(-1, 2);
        }
        s.EnemyS[1] = pick(0, 3) == 0 ? std::numeric_limits<std::int32_t>::min() : pick(-5, 40);
        s.EnemyWentLeft[1] = pick(0, 1) == 1;
        s.EnemyWentRight[1] = pick(0, 1) == 1;
        s.EnemyWentUp[1] = pick(0, 1) == 1;
        s.EnemyWentDown[1] = pick(0, 1) == 1;
        s.Jumping = pick(0, 2) == 0;
        s.OnStone = pick(0, 2) == 0 ? 1 : 0;
        return s;
    }

  private:
    std::int32_t pick(std::int32_t lo, std::int32_t hi) {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng_);
    }
    std::mt19937 rng_;
};

TEST(EnemyObstacleBlocking, MovesEnemyOneExactlyAsThePerSlotRule) {
    RandomLevel levels(20261222u);
    int rounds_with_take_backs = 0;
    for (int round = 0; round < 3000; ++round) {
        const GameState start = levels.make();
        GameState fast = start;
        GameState plain = start;
        enemy_obstacle_blocking(fast);
        reference_blocking(plain);
        ASSERT_EQ(fast.EnemyX[1], plain.EnemyX[1]) << "round " << round;
        ASSERT_EQ(fast.EnemyY[1], plain.EnemyY[1]) << "round " << round;
        ASSERT_TRUE(fast == plain) << "round " << round;
        if (plain.EnemyX[1] != start.EnemyX[1] || plain.EnemyY[1] != start.EnemyY[1]) {
            ++rounds_with_take_backs;
        }
    }
    // The states are crowded enough that most rounds take enemy 1 back.
    EXPECT_GT(rounds_with_take_backs, 1500);
}

} // namespace
