// The form's two timer components: Timer1 (TTimer, message based) and
// DXTimer1 (TDXTimer, idle based, with its measured frame rate). The message
// loop decides when they fire; these hold their settings and the figure.
#pragma once

#include "engine/frame_rate.h"

#include <cstdint>

struct TTimer {
    int Interval = 100;
    bool Enabled = true;
};

struct TDXTimer {
    int Interval = 0;
    bool Enabled = true;
    bool ActiveOnly = true;
    FrameRateCounter counter;

    std::int32_t FrameRate() const { return counter.value(); }
};
