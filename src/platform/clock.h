// The monotonic clock of the window's message loop.
#pragma once

#include <cstdint>

std::int64_t monotonic_us();
