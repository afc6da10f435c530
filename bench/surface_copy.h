// The yardstick for frame costs: one plain copy of the whole back surface.
#pragma once

#include "base/pixel_buffer.h"

// Copies every pixel of `from` into `to` (same size).
void copy_surface(const PixelBuffer& from, PixelBuffer& to);

// Nanoseconds one copy of the 745 by 574 back surface takes on this machine,
// measured once per run (the fastest of several batches) and then kept.
double surface_copy_ns();
