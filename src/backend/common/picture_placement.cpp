// Picture placement: the whole-number scale and the three scale modes.
#include "backend/common/picture_placement.h"

#include <algorithm>
#include <cstdint>

namespace {

// Halves towards minus infinity, so an odd leftover goes right and down.
int half(int d) {
    return d >= 0 ? d / 2 : -((1 - d) / 2);
}

int ceil_div(std::int64_t a, std::int64_t b) {
    return static_cast<int>((a + b - 1) / b);
}

} // namespace

ScaledPicture integer_scale(int out_w, int out_h, int picture_w, int picture_h) {
    const int scale = std::max(1, std::min(out_w / picture_w, out_h / picture_h));
    const int w = picture_w * scale;
    const int h = picture_h * scale;
    return ScaledPicture{scale, half(out_w - w), half(out_h - h), w, h};
}

PictureRect fit_scale(int out_w, int out_h, int picture_w, int picture_h) {
    const std::int64_t ow = std::max(1, out_w);
    const std::int64_t oh = std::max(1, out_h);
    const std::int64_t pw = picture_w;
    const std::int64_t ph = picture_h;
    std::int64_t w = ow;
    std::int64_t h = oh;
    // The output's width limits when the output is no wider for its height
    // than the picture; the other side rounds to the nearest pixel.
    if (ow * ph <= oh * pw) {
        h = std::max<std::int64_t>(1, (2 * ow * ph + pw) / (2 * pw));
    } else {
        w = std::max<std::int64_t>(1, (2 * oh * pw + ph) / (2 * ph));
    }
    const int prescale = std::max({1, ceil_div(w, picture_w), ceil_div(h, picture_h)});
    return PictureRect{half(out_w - static_cast<int>(w)), half(out_h - static_cast<int>(h)),
                       static_cast<int>(w), static_cast<int>(h), prescale};
}

PictureRect place_picture(ScaleMode mode, int factor, int out_w, int out_h, int picture_w,
                          int picture_h) {
    switch (mode) {
    case ScaleMode::Fit:
        return fit_scale(out_w, out_h, picture_w, picture_h);
    case ScaleMode::Integer: {
        const ScaledPicture p = integer_scale(out_w, out_h, picture_w, picture_h);
        return PictureRect{p.x, p.y, p.width, p.height, p.scale};
    }
    case ScaleMode::Fixed:
        break;
    }
    const int k = std::max(1, factor);
    const int w = picture_w * k;
    const int h = picture_h * k;
    return PictureRect{half(out_w - w), half(out_h - h), w, h, k};
}

PictureRect rect_in_window(ScaleMode mode, int factor, int out_w, int out_h, int picture_w,
                           int picture_h) {
    const PictureRect p = place_picture(mode, factor, out_w, out_h, picture_w, picture_h);
    if (mode == ScaleMode::Fixed && (p.width > out_w || p.height > out_h)) {
        return fit_scale(out_w, out_h, picture_w, picture_h);
    }
    return p;
}
