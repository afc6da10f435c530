// A message timer's schedule, as Timer1 keeps it (and the frames follow
// one too): periodic, due at most once per check, never bursting to catch up
// after a stall.
#pragma once

#include <cstdint>

class NoBurstTimer {
  public:
    NoBurstTimer(std::int64_t interval_us, std::int64_t now_us)
        : interval_us_(interval_us), next_due_us_(now_us + interval_us) {}

    // True when the timer is due at `now_us`; the next event is then one
    // interval later, or one interval after now when the loop fell behind.
    bool due(std::int64_t now_us);
    std::int64_t next_due_us() const { return next_due_us_; }
    // Starts the schedule afresh: the next event one interval after `now_us`.
    void restart(std::int64_t now_us) { next_due_us_ = now_us + interval_us_; }

  private:
    std::int64_t interval_us_;
    std::int64_t next_due_us_;
};
