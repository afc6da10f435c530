// Local calendar time through the Windows C runtime's own safe call.
#include "platform/clock.h"

std::tm local_calendar_time(std::time_t t) {
    std::tm local{};
    localtime_s(&local, &t);
    return local;
}
