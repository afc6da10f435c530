// Health digits, exact and as the HUD pictures show them.
#include "render/health_digits.h"

#include <algorithm>

namespace {

// Splits health by decimal division, the HUD variant clamping first so that three pictures
// suffice.
constexpr std::int32_t MinusItem = 10;
constexpr std::int32_t HudMaximum = 999;
constexpr std::int64_t NegativeMaximum = 99;

} // namespace

HealthDigits health_digits(std::int32_t h) {
    return {h / 100, (h / 10) % 10, h % 10};
}

HealthDigits hud_digit_items(std::int32_t h) {
    if (h < 0) {
        // Negating in 64 bits keeps the lowest int32 value from overflowing; -7 gives {10, 0, 7}.
        const auto shown = static_cast<std::int32_t>(std::min(-std::int64_t{h}, NegativeMaximum));
        return {MinusItem, shown / 10, shown % 10};
    }
    return health_digits(std::min(h, HudMaximum));
}
