// The frame timer's measured frame rate and Timer1's schedule.
#include "engine/frame_rate.h"
#include "engine/no_burst_timer.h"

#include <gtest/gtest.h>

TEST(FrameRate, RoundsToNearestWithHalvesToEven) {
    struct Case {
        long long n, d, q;
    };
    const Case cases[] = {{5, 2, 2},  {7, 2, 4}, {9, 2, 4}, {11, 2, 6}, {10, 4, 2},
                          {11, 4, 3}, {1, 3, 0}, {2, 3, 1}, {0, 7, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(divide_round_half_even(c.n, c.d), c.q) << c.n << "/" << c.d;
    }
}

TEST(FrameRate, ZeroUntilOneSecondHasPassedThenCountsPerSecond) {
    FrameRateCounter fps(0);
    for (int i = 1; i < 60; ++i) {
        fps.frame(i * 16'000);
        EXPECT_EQ(fps.value(), 0);
    }
    // 61 frames in 1,000,001 us: 60.99... rounds to 61.
    fps.frame(960'000);
    fps.frame(1'000'001);
    EXPECT_EQ(fps.value(), 61);
    // Count restarted: 25 frames over 2 s is 12.5, which rounds to even 12.
    for (int i = 1; i <= 24; ++i) {
        fps.frame(1'000'001 + i * 10'000);
    }
    EXPECT_EQ(fps.value(), 61);
    fps.frame(3'000'001);
    EXPECT_EQ(fps.value(), 12);
}

TEST(FrameRate, TimeCountsInWholeMilliseconds) {
    FrameRateCounter fps(0);
    fps.frame(100'000);
    fps.frame(999'999);
    EXPECT_EQ(fps.value(), 0) << "999.999 ms is 999 ms: not yet a second";
    // Three frames over 2000 ms (2000.999 ms in microseconds) is 1.5: even 2.
    fps.frame(2'000'999);
    EXPECT_EQ(fps.value(), 2);
}

TEST(MessageTimerSchedule, FiresOncePerIntervalAndNeverBursts) {
    NoBurstTimer t(100'000, 0);
    EXPECT_FALSE(t.due(99'999));
    EXPECT_TRUE(t.due(100'000));
    EXPECT_FALSE(t.due(150'000));
    EXPECT_TRUE(t.due(205'000));
    EXPECT_EQ(t.next_due_us(), 300'000);
    // A stall of a second gives one tick, then the rhythm restarts from now.
    EXPECT_TRUE(t.due(1'300'000));
    EXPECT_FALSE(t.due(1'300'001));
    EXPECT_EQ(t.next_due_us(), 1'400'000);
}
