// Where the back surface goes in a window of any size, by scale mode: fit
// (the largest size that keeps the aspect ratio, drawn by a nearest-
// neighbour prescale to the next whole number and a smooth downscale),
// integer (the largest whole number that fits) or a fixed whole number.
// The picture is centred; the rest of the window is black.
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

enum class ScaleMode { Fit, Integer, Fixed };

struct PictureRect {
    // Destination rectangle in output pixels.
    int x;
    int y;
    int width;
    int height;
    // The whole number the picture is first scaled up by, sharp. When the
    // destination is exactly that many times the picture, that is all;
    // otherwise the prescaled picture is smoothed down to the destination.
    int prescale;

    bool operator==(const PictureRect&) const = default;
};

// `out_w` by `out_h` output pixels and a `picture_w` by `picture_h` picture,
// all above 0; `factor` is the whole number of Fixed (1 and up).
PictureRect fit_scale(int out_w, int out_h, int picture_w, int picture_h);
PictureRect place_picture(ScaleMode mode, int factor, int out_w, int out_h, int picture_w,
                          int picture_h);
// What a window shows: place_picture, except that a fixed scale whose
// picture the output cannot hold whole is fit instead, so nothing is cut.
PictureRect rect_in_window(ScaleMode mode, int factor, int out_w, int out_h, int picture_w,
                           int picture_h);
