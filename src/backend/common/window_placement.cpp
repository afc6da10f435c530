// Fitting the window's scale and place to the monitor's usable area.
#include "backend/common/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace {

// The frame's left (or top) edge: inside [start, start + room - size], or
// at start when the frame is larger than the room.
int kept_in(std::int64_t edge, std::int64_t size, std::int64_t start, std::int64_t room) {
    // The furthest edge that keeps the far side inside: with a room of 1920 from 0 and a size of
    // 800 it is 1120, so an edge of 1500 moves back to 1120. A size of 2000 gives -80, below
    // start, and std::clamp must not get bounds in that order.
    const std::int64_t last = start + room - size;
    return static_cast<int>(last < start ? start : std::clamp(edge, start, last));
}

} // namespace

FramePlacement place_window(const MonitorArea& usable, const FrameBorders& borders, int picture_w,
                            int picture_h, int scale_factor, int x, int y) {
    // Summed in 64 bits, so large borders cannot overflow an int.
    const std::int64_t extra_w = std::int64_t{borders.left} + borders.right;
    const std::int64_t extra_h = std::int64_t{borders.top} + borders.bottom;
    int k = std::max(1, scale_factor);
    // Steps down until the frame fits both ways, stopping at 1 even if that is too large. A 640 by
    // 480 picture with borders of 16 and 40 in all, on 1920 by 1040, needs a width of 1936 at
    // scale 3, so it gets 2 (1296 by 1000).
    while (k > 1 && (k * std::int64_t{picture_w} + extra_w > usable.width ||
                     k * std::int64_t{picture_h} + extra_h > usable.height)) {
        --k;
    }
    FramePlacement p;
    p.scale_factor = k;
    p.x = kept_in(x, k * std::int64_t{picture_w} + extra_w, usable.x, usable.width);
    p.y = kept_in(y, k * std::int64_t{picture_h} + extra_h, usable.y, usable.height);
    return p;
}

FramePlacement place_window_centred(const MonitorArea& usable, const FrameBorders& borders,
                                    int picture_w, int picture_h, int scale_factor) {
    // Called for the scale alone, since the frame's size, and so its centred corner, depends on
    // it.
    const int k =
        place_window(usable, borders, picture_w, picture_h, scale_factor, usable.x, usable.y)
            .scale_factor;
    const std::int64_t frame_w = k * std::int64_t{picture_w} + borders.left + borders.right;
    const std::int64_t frame_h = k * std::int64_t{picture_h} + borders.top + borders.bottom;
    // k comes through unchanged, as it already fits or is 1. A frame larger than the area gets a
    // corner before the area's start, which kept_in moves to the start.
    return place_window(usable, borders, picture_w, picture_h, k,
                        static_cast<int>(usable.x + (usable.width - frame_w) / 2),
                        static_cast<int>(usable.y + (usable.height - frame_h) / 2));
}

std::string scale_note(int asked, const FramePlacement& placed, const MonitorArea& usable) {
    // An asked scale below 1 is placed at 1, which is above it, and gives no note either.
    if (placed.scale_factor >= asked) {
        return {};
    }
    return "scale " + std::to_string(asked) + " does not fit the screen's " +
           std::to_string(usable.width) + " by " + std::to_string(usable.height) +
           " pixels; the window opens at scale " + std::to_string(placed.scale_factor);
}
