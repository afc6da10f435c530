// Frame-rate measurement of the frame timer.
#include "engine/frame_rate.h"

#include <limits>

// Counts frames until at least 1000 ms have passed since the last update, then divides count by
// elapsed time; the figure stands until the next window closes or restart() clears it.
std::int64_t divide_round_half_even(std::int64_t n, std::int64_t d) {
    std::int64_t q = n / d;
    std::int64_t r = n % d;
    // 5 / 2 is a tie with q = 2, even, so it stays 2; 7 / 2 has q = 3 and becomes 4.
    if (2 * r > d || (2 * r == d && (q % 2) != 0)) {
        ++q;
    }
    return q;
}

void FrameRateCounter::restart(std::int64_t now_us) {
    last_update_ms_ = now_us / 1000;
    count_ = 0;
    value_ = 0;
}

void FrameRateCounter::frame(std::int64_t now_us) {
    ++count_;
    const std::int64_t now_ms = now_us / 1000;
    const std::int64_t elapsed = now_ms - last_update_ms_;
    if (elapsed >= 1000) {
        std::int64_t fps = divide_round_half_even(count_ * 1000, elapsed);
        value_ = fps > std::numeric_limits<std::int32_t>::max()
                     ? std::numeric_limits<std::int32_t>::max()
                     : static_cast<std::int32_t>(fps);
        last_update_ms_ = now_ms;
        count_ = 0;
    }
}
