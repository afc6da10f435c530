// Wrapping 32-bit arithmetic and the checked level tables.
#include "base/wrap.h"
#include "state/game_state.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Wrap, WrapsAtThe32BitLimits) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(wrap::add(max, 1), min);
    EXPECT_EQ(wrap::sub(min, 1), max);
    // Since 39 is odd, 39 * (2^31 - 1) modulo 2^32 leaves 2^31 - 39, which still fits as a
    // positive value.
    EXPECT_EQ(wrap::mul(max, 39), 2147483609);
    // Negating the lowest value gives 2^31, one past the maximum, which wraps back to the lowest.
    EXPECT_EQ(wrap::mul(min, -1), min);
    EXPECT_EQ(wrap::add(-5, 3), -2);
}

TEST(GameStateRecord, StartsAllZeroWithCheckedSlots) {
    GameState s;
    EXPECT_EQ(s.Health, 0);
    EXPECT_EQ(s.Facing, 0);
    EXPECT_TRUE(s.DialogText.empty());
    // Slots count from 1 to 100, so index 0 is out of range just as 101 is.
    for (int slot = 1; slot <= 100; ++slot) {
        EXPECT_EQ(s.StoneT[slot], 0);
        EXPECT_FALSE(s.EnemyWentUp[slot]);
    }
    EXPECT_THROW(s.StoneX[0], std::out_of_range);
    EXPECT_THROW(s.EnemyE[101], std::out_of_range);
}
