// Where the window opens and how large, kept to the usable area of its
// monitor (the screen less panels and docks): the largest whole-number scale
// up to the asked one whose window fits, and a place that keeps the whole
// window, title bar included, on that area. Shared by every windowed
// backend; the backend measures the area and the window manager's frame.
#pragma once

#include <string>

struct MonitorArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window manager's frame around the client area, in pixels (all 0 where
// there is none, or before the window is shown).
struct FrameBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

struct FramePlacement {
    // The frame's top-left corner on the desktop: the place a window is
    // asked to open at.
    int x = 0;
    int y = 0;
    // The whole number the client area is of the picture.
    int scale_factor = 1;

    bool operator==(const FramePlacement&) const = default;
};

// The window of `picture_w` by `picture_h` times `scale_factor` (1 and up)
// with `borders` around it, its frame asked at `x`, `y` on the desktop, kept
// to `usable`. A scale whose window does not fit falls to the largest that
// does (1 when none does); a frame past an edge moves in, and one larger
// than the area starts at its top-left corner.
FramePlacement place_window(const MonitorArea& usable, const FrameBorders& borders, int picture_w,
                            int picture_h, int scale_factor, int x, int y);

// The same window in the middle of `usable`.
FramePlacement place_window_centred(const MonitorArea& usable, const FrameBorders& borders,
                                    int picture_w, int picture_h, int scale_factor);

// The one-line note when the scale asked was lowered to fit, else empty.
std::string scale_note(int asked, const FramePlacement& placed, const MonitorArea& usable);
