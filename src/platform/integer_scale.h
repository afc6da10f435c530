// Where the back surface goes in a window of any size: the largest
// whole-number scale that fits, centred; the rest of the window is black.
#pragma once

struct ScaledPicture {
    int scale;
    // Destination rectangle in output pixels; may start left of or above
    // the output when even 1x does not fit.
    int x;
    int y;
    int width;
    int height;

    bool operator==(const ScaledPicture&) const = default;
};

// `out_w` by `out_h` output pixels, a `picture_w` by `picture_h` picture
// (both above 0). Scale 1 when nothing larger fits, the picture then
// centred and cut at the edges.
ScaledPicture integer_scale(int out_w, int out_h, int picture_w, int picture_h);
