// Whole-number picture scaling.
#include "platform/integer_scale.h"

#include <algorithm>

ScaledPicture integer_scale(int out_w, int out_h, int picture_w, int picture_h) {
    const int scale = std::max(1, std::min(out_w / picture_w, out_h / picture_h));
    const int w = picture_w * scale;
    const int h = picture_h * scale;
    // Halve the difference towards minus infinity so odd leftovers go to
    // the right and bottom, also when the picture is larger than the output.
    const auto half = [](int d) { return d >= 0 ? d / 2 : -((1 - d) / 2); };
    return ScaledPicture{scale, half(out_w - w), half(out_h - h), w, h};
}
