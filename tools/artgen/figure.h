// The player figure: red hair, blue shirt, orange trousers, drawn from a
// pose into a 40 by 60 picture with the feet at the bottom.
#pragma once

#include "base/pixel_buffer.h"

namespace artgen {

// Which way the figure looks: Up shows its back, Down its front.
enum class View { Up, Right, Down, Left };

struct Pose {
    View view = View::Down;
    // Leg swing from -1 (near foot back) to 1 (near foot forward); the arms
    // swing against it.
    double stride = 0;
    // Feet raised, in pixels: the near (or left) foot and the far (or right).
    double lift_a = 0;
    double lift_b = 0;
    // Head, arms and body lowered, in pixels (walk bob, crouch).
    double bob = 0;
    // Both feet pulled up under the body, in pixels (legs tucked in a jump).
    double tuck = 0;
    // Hands raised from the sides (0) to above the shoulders (1).
    double arms_up = 0;
    // The striking arm from guard (0) to fully out (1); below 0 no punch.
    double punch = -1;
};

constexpr int FigureWidth = 40;
constexpr int FigureHeight = 60;

PixelBuffer draw_figure(const Pose& pose);

} // namespace artgen
