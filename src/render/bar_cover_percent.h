// The lost share of a HUD bar in per cent, exactly as x87 80-bit extended
// floating point gives it, but with integer arithmetic only.
#pragma once

#include <cstdint>

// Trunc(((m - v) / m) * 100): the difference in wrapping 32-bit integers, the
// quotient and then the product each rounded to a 64-bit significand (nearest,
// ties to even), the product truncated toward zero. m must not be 0.
std::int64_t bar_cover_percent(std::int32_t v, std::int32_t m);
