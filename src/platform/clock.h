// The monotonic clock of the window's message loop, and the calendar time
// of the place the player is in.
#pragma once

#include <cstdint>
#include <ctime>

std::int64_t monotonic_us();

// `t` in the local time zone.
std::tm local_calendar_time(std::time_t t);
