// The message loop's clock: the standard steady clock, the same in every build.
#include "platform/clock.h"

#include <chrono>

std::int64_t monotonic_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
