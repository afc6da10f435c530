// The three decimal digit values of Health, shown as HUD pictures and as
// debug numbers.
#pragma once

#include <cstdint>

// Quotients truncate toward zero and remainders take the sign of h, so for a
// negative h every value is 0 or negative; hundreds is not reduced modulo 10.
struct HealthDigits {
    std::int32_t hundreds;
    std::int32_t tens;
    std::int32_t units;
};

HealthDigits health_digits(std::int32_t h);

// The gfx items the HUD draws for h: the digits themselves for 0 to 999;
// above 999 the digits of 999; below 0 the minus picture (item 10) followed
// by the two digits of min(-h, 99).
HealthDigits hud_digit_items(std::int32_t h);
