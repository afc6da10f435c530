// Local calendar time through the reentrant C library call.
#include "platform/clock.h"

std::tm local_calendar_time(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}
