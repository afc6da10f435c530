// The bar covers' lost share in per cent, in 80-bit extended arithmetic done
// with integers: fixed examples, and every value against the machine's own
// extended floating point where it has one.
#include "render/bar_cover_percent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

constexpr bool HasX87Extended = std::numeric_limits<long double>::digits == 64;

// The same computation on x87 extended floating point, each step rounded.
std::int64_t share_in_long_double(std::int32_t v, std::int32_t m) {
    const auto d =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(m) - static_cast<std::uint32_t>(v));
    volatile long double q = static_cast<long double>(d);
    q = q / static_cast<long double>(m);
    volatile long double p = q * 100.0L;
    return static_cast<std::int64_t>(p);
}

} // namespace

TEST(BarCoverPercent, FixedExamples) {
    struct Case {
        std::int32_t v, m;
        std::int64_t t;
    };
    const Case cases[] = {
        {150, 200, 25},
        {82, 200, 58},
        {94, 200, 52},
        {87, 123, 29},
        {0, 200, 100},
        {200, 200, 0},
        {250, 200, -25},
        {-200, 200, 200},
        {1, 1, 0},
        {0, 1, 100},
        // The difference wraps: 200 - (-2147483647) is -2147483449.
        {-2147483647, 200, -1073741724},
        {std::numeric_limits<std::int32_t>::min(), -1, -214748364700},
        {5, -10, 150},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bar_cover_percent(c.v, c.m), c.t) << c.v << " / " << c.m;
    }
}

TEST(BarCoverPercent, PlainDoubleWouldRoundTheseUp) {
    // The reason for extended precision: in double 0.59 * 100 is exactly 59.
    for (const auto& [v, t] : {std::pair{82, 58}, std::pair{94, 52}}) {
        const double q = static_cast<double>(200 - v) / 200.0;
        EXPECT_EQ(static_cast<std::int64_t>(q * 100.0), t + 1);
        EXPECT_EQ(bar_cover_percent(v, 200), t);
    }
}

TEST(BarCoverPercent, MatchesExtendedFloatingPointForEveryHudValue) {
    if (!HasX87Extended) {
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    }
    for (const std::int32_t m : {200, 123}) {
        for (std::int32_t v = -1000; v <= 200; ++v) {
            ASSERT_EQ(bar_cover_percent(v, m), share_in_long_double(v, m)) << v << " / " << m;
        }
    }
}

TEST(BarCoverPercent, MatchesExtendedFloatingPointAcrossTheWholeRange) {
    if (!HasX87Extended) {
        GTEST_SKIP() << "long double is not the 80-bit extended format here";
    }
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t edges[] = {Min, Min + 1, -1000000007, -3,  -1,      1,
                                  3,   7,       100,         641, Max - 1, Max};
    for (const std::int32_t m : edges) {
        for (const std::int32_t v : edges) {
            ASSERT_EQ(bar_cover_percent(v, m), share_in_long_double(v, m)) << v << " / " << m;
        }
    }
    // A fixed pseudo-random walk over all 32-bit pairs.
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 200000; ++i) {
        x = x * 6364136223846793005u + 1442695040888963407u;
        const auto v = static_cast<std::int32_t>(x >> 32);
        // Small maxima too, where the quotient is large.
        const auto m = static_cast<std::int32_t>(i % 2 == 0 ? static_cast<std::uint32_t>(x)
                                                            : (x >> 8) % 1000 + 1);
        if (m == 0) {
            continue;
        }
        ASSERT_EQ(bar_cover_percent(v, m), share_in_long_double(v, m)) << v << " / " << m;
    }
}

TEST(BarCoverPercent, AZeroMaximumIsRefused) {
    EXPECT_THROW(bar_cover_percent(5, 0), std::invalid_argument);
}
