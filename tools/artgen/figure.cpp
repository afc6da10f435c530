// The figure is built from shaded ellipses and capsules, back to front: far
// limbs, legs, body, head and face, near arm; then outlined in ink. The left
// view is the right view turned over.
#include "figure.h"

#include "palette.h"
#include "raster.h"

namespace artgen {

namespace {

using namespace palette;

constexpr double Lerp(double a, double b, double k) {
    return a + (b - a) * k;
}

struct Point {
    double x;
    double y;
};

Point lerp(Point a, Point b, double k) {
    return {Lerp(a.x, b.x, k), Lerp(a.y, b.y, k)};
}

void leg(PixelBuffer& p, Point hip, Point foot, double toe, const Tone& cloth, const Tone& shoe) {
    fill_capsule(p, hip.x, hip.y, foot.x, foot.y - 1, 2.6, cloth);
    fill_ellipse(p, foot.x + toe, foot.y + 1.5, 3.4 + (toe > 0 ? toe : -toe), 2.3, shoe);
}

// Sleeve from the shoulder to the elbow, bare forearm, hand (or fist).
void arm(PixelBuffer& p, Point shoulder, Point hand, bool fist, const Tone& sleeve,
         const Tone& skin) {
    const Point elbow = lerp(shoulder, hand, 0.5);
    fill_capsule(p, elbow.x, elbow.y, hand.x, hand.y, 1.9, skin);
    fill_capsule(p, shoulder.x, shoulder.y, elbow.x, elbow.y, 2.5, sleeve);
    fill_ellipse(p, hand.x, hand.y, fist ? 3.0 : 2.3, fist ? 3.0 : 2.3, skin);
}

// An arm drawn over the body, with a line of `edge` around it so that it
// stands out against the shirt behind it.
void arm_over_body(PixelBuffer& p, Point shoulder, Point hand, bool fist, Color edge) {
    PixelBuffer layer(p.width(), p.height(), Key);
    arm(layer, shoulder, hand, fist, Shirt, Skin);
    outline(layer, edge);
    blit(p, layer, 0, 0);
}

// The head: skin, then hair wherever `hair_at(u, v)` holds (u, v from -1 to
// 1 across the head).
template <class HairAt>
void head(PixelBuffer& p, double cx, double cy, double rx, double ry, HairAt hair_at) {
    fill_ellipse(p, cx, cy, rx, ry, Skin);
    PixelBuffer hair(p.width(), p.height(), Key);
    fill_ellipse(hair, cx, cy - 0.5, rx + 0.5, ry + 0.5, Hair);
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const double u = (x - cx) / rx;
            const double v = (y - cy) / ry;
            if (hair.row(y)[x] != Key && hair_at(u, v, x)) {
                p.row(y)[x] = hair.row(y)[x];
            }
        }
    }
}

void eye(PixelBuffer& p, int x, int y) {
    p.fill_rect(x, y, x + 2, y + 3, Eye);
    p.set_pixel(x, y, NearWhite);
}

// Front and back views share the body; the front shows the face.
void draw_front_or_back(PixelBuffer& p, const Pose& s) {
    const bool front = s.view == View::Down;
    const double b = s.bob;
    const Point hip_l{16.5, 41 + b};
    const Point hip_r{22.5, 41 + b};
    const Point foot_l{16.5, 52 - s.lift_a - s.tuck};
    const Point foot_r{22.5, 52 - s.lift_b - s.tuck};
    leg(p, hip_l, foot_l, 0, Trousers, Shoes);
    leg(p, hip_r, foot_r, 0, Trousers, Shoes);
    fill_round_rect(p, 13, static_cast<int>(38 + b), 26, static_cast<int>(43 + b), 2, Trousers);
    fill_round_rect(p, 12, static_cast<int>(24 + b), 27, static_cast<int>(40 + b), 4, Shirt);

    const Point shoulder_l{11.5, 27 + b};
    const Point shoulder_r{27.5, 27 + b};
    Point hand_l{10.5, 37 + b + s.stride * 3};
    Point hand_r{28.5, 37 + b - s.stride * 3};
    hand_l = lerp(hand_l, {7, 18 + b}, s.arms_up);
    hand_r = lerp(hand_r, {32, 18 + b}, s.arms_up);

    // The striking arm is the figure's right: on the viewer's left seen from
    // the front, on the right seen from behind.
    const bool punching = s.punch >= 0;
    if (punching && front) {
        arm(p, shoulder_r, {25, 32 + b}, true, Shirt, Skin);
    } else if (punching) {
        arm(p, shoulder_l, {14, 32 + b}, true, Shirt, Skin);
    } else {
        arm(p, shoulder_l, hand_l, false, Shirt, Skin);
        arm(p, shoulder_r, hand_r, false, Shirt, Skin);
    }

    const double hy = 15.5 + b;
    if (front) {
        head(p, 19.5, hy, 9.5, 8.5, [](double u, double v, int x) {
            const double fringe = (x % 3 == 0) ? 0.12 : 0.0;
            return v < -0.28 + fringe || (u * u > 0.68 && v < 0.25);
        });
        const int ey = static_cast<int>(hy);
        eye(p, 15, ey);
        eye(p, 23, ey);
        p.set_pixel(13, ey + 4, Cheek);
        p.set_pixel(26, ey + 4, Cheek);
        p.fill_rect(19, ey + 5, 21, ey + 6, Mouth);
    } else {
        head(p, 19.5, hy, 9.5, 8.5, [](double, double v, int) { return v < 0.78; });
    }

    if (punching && front) {
        arm_over_body(p, shoulder_l, lerp({15, 33 + b}, {12.5, 49}, s.punch), true, Ink);
    } else if (punching) {
        arm_over_body(p, shoulder_r, lerp({25, 22 + b}, {27.5, 3.5}, s.punch), true, Ink);
    }
}

void draw_right(PixelBuffer& p, const Pose& s) {
    const double b = s.bob;
    const Point shoulder{20, 27 + b};
    const bool punching = s.punch >= 0;
    Point far_hand{20 + 5 * s.stride, 37 + b};
    Point near_hand{20 - 5 * s.stride, 37 + b};
    far_hand = lerp(far_hand, {29, 17 + b}, s.arms_up);
    near_hand = lerp(near_hand, {32, 19 + b}, s.arms_up);
    if (punching) {
        far_hand = {25, 32 + b};
        near_hand = lerp({26, 30 + b}, {36.5, 29 + b}, s.punch);
    }

    arm(p, shoulder, far_hand, punching, ShirtFar, SkinFar);
    leg(p, {19, 41 + b}, {19 - 5 * s.stride, 52 - s.lift_b - s.tuck}, 1.2, TrousersFar, Shoes);
    fill_round_rect(p, 15, static_cast<int>(38 + b), 24, static_cast<int>(43 + b), 2, Trousers);
    fill_round_rect(p, 14, static_cast<int>(24 + b), 25, static_cast<int>(40 + b), 4, Shirt);
    leg(p, {20, 41 + b}, {20 + 5 * s.stride, 52 - s.lift_a - s.tuck}, 1.2, Trousers, Shoes);

    const double hy = 15.5 + b;
    head(p, 20, hy, 9, 8.5, [](double u, double v, int) {
        return v < -0.3 || u < 0.02 - v * 0.1 || (u > 0.75 && v < 0.05);
    });
    const int ey = static_cast<int>(hy);
    p.fill_rect(17, ey + 1, 19, ey + 4, Skin.dark);
    eye(p, 24, ey);
    p.set_pixel(29, ey + 3, Skin.base);
    p.set_pixel(26, ey + 5, Mouth);
    p.set_pixel(23, ey + 4, Cheek);

    arm_over_body(p, shoulder, near_hand, punching, Shirt.dark);
}

} // namespace

PixelBuffer draw_figure(const Pose& pose) {
    if (pose.view == View::Left) {
        Pose right = pose;
        right.view = View::Right;
        return mirrored(draw_figure(right));
    }
    PixelBuffer p(FigureWidth, FigureHeight, Key);
    if (pose.view == View::Right) {
        draw_right(p, pose);
    } else {
        draw_front_or_back(p, pose);
    }
    outline(p, Ink);
    return p;
}

} // namespace artgen
