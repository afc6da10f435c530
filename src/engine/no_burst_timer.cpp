// The no-burst schedule.
#include "engine/no_burst_timer.h"

// Advances from the old deadline, so a slightly late check does not shift the rhythm.
bool NoBurstTimer::due(std::int64_t now_us) {
    if (now_us < next_due_us_) {
        return false;
    }
    next_due_us_ += interval_us_;
    if (next_due_us_ <= now_us) {
        next_due_us_ = now_us + interval_us_;
    }
    return true;
}
