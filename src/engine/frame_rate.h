// The frame timer's measured frame rate: frames counted per update window
// of at least one second, rounded to nearest with halves to even. Time is
// taken in whole milliseconds, as the millisecond tick counter gives it.
#pragma once

#include <cstdint>

class FrameRateCounter {
  public:
    explicit FrameRateCounter(std::int64_t start_us = 0) : last_update_ms_(start_us / 1000) {}

    void restart(std::int64_t now_us);
    // One frame event at `now_us` (microseconds on any monotonic clock).
    void frame(std::int64_t now_us);
    std::int32_t value() const { return value_; }

  private:
    std::int64_t last_update_ms_;
    std::int64_t count_ = 0;
    std::int32_t value_ = 0;
};

// n / d rounded to nearest, halves to even; d > 0, n >= 0.
std::int64_t divide_round_half_even(std::int64_t n, std::int64_t d);
