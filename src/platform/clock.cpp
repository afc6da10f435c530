// Clock through SDL's performance counter.
#include "platform/clock.h"

#include <SDL_timer.h>

std::int64_t monotonic_us() {
    static const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 now = SDL_GetPerformanceCounter();
    return static_cast<std::int64_t>((now / frequency) * 1'000'000 +
                                     (now % frequency) * 1'000'000 / frequency);
}

void sleep_us(std::int64_t us) {
    if (us > 0) {
        SDL_Delay(static_cast<Uint32>((us + 999) / 1000));
    }
}
