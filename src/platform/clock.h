// The monotonic clock and sleep used by the window's message loop.
#pragma once

#include <cstdint>

std::int64_t monotonic_us();
void sleep_us(std::int64_t us);
