// Animation tables. The game plays walk frames 7, 6, ..., 1 and again 7 (8
// is never shown), jump frames 6 (crouch), 5 (rise), 4 (top, held while A
// is held), 3, 2 (fall), 1 (land), 7 (recover), and punch frames 5, 4, 3
// (fist out: the tick that hits), 2, 1, 6.
#include "player_pictures.h"

#include "figure.h"
#include "picture_number.h"
#include "raster.h"

#include <array>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

View view_of(int direction) {
    switch (direction) {
    case 8:
        return View::Up;
    case 6:
        return View::Right;
    case 2:
        return View::Down;
    case 4:
        return View::Left;
    default:
        throw std::invalid_argument("artgen: no player direction " + std::to_string(direction));
    }
}

// One step cycle in seven phases: leg swing, and how far each foot is
// lifted while it swings forward.
struct WalkPhase {
    double stride;
    double lift_a;
    double lift_b;
    double bob;
};
constexpr std::array<WalkPhase, 7> WalkCycle = {{
    {1.0, 0, 0, 0},
    {0.62, 0, 1.5, 0},
    {-0.22, 0, 2.5, 1},
    {-0.9, 0, 1, 0},
    {-0.9, 1, 0, 0},
    {0.22, 2.5, 0, 1},
    {0.62, 1.5, 0, 0},
}};

Pose walk_pose(View view, int frame) {
    Pose pose{.view = view};
    if (frame == 8) {
        return pose;
    }
    // Played from 7 down to 1: frame 7 is the cycle's first phase.
    const WalkPhase& w = WalkCycle[static_cast<std::size_t>(7 - frame)];
    pose.stride = w.stride;
    pose.lift_a = w.lift_a;
    pose.lift_b = w.lift_b;
    pose.bob = w.bob;
    if (view == View::Up || view == View::Down) {
        // Seen from the front or back a step lifts one foot at a time.
        pose.lift_a = w.stride > 0.3 ? 2.5 * w.stride : 0;
        pose.lift_b = w.stride < -0.3 ? -2.5 * w.stride : 0;
    }
    return pose;
}

struct JumpPhase {
    int height;
    double crouch;
    double tuck;
    double arms_up;
};
// Indexed by frame - 1.
constexpr std::array<JumpPhase, 7> JumpFrames = {{
    {0, 3, 0, 0.2},  // 1 land
    {12, 0, 1, 0.5}, // 2 fall, near the ground
    {24, 0, 2, 0.8}, // 3 fall
    {34, 0, 4, 1.0}, // 4 top
    {18, 0, 3, 0.9}, // 5 rise
    {0, 4, 0, 0.0},  // 6 crouch
    {0, 0, 0, 0.0},  // 7 recover
}};

PixelBuffer jump_picture(View view, int frame) {
    const JumpPhase& j = JumpFrames[static_cast<std::size_t>(frame - 1)];
    Pose pose{.view = view, .bob = j.crouch, .tuck = j.tuck, .arms_up = j.arms_up};
    PixelBuffer p(40, 100, Key);
    blit(p, draw_figure(pose), 0, 40 - j.height);
    return p;
}

// Indexed by frame - 1: the striking arm's reach.
constexpr std::array<double, 6> PunchReach = {0.3, 0.65, 1.0, 0.6, 0.0, -1.0};

} // namespace

PixelBuffer player_picture(std::string_view family, int direction, int frame) {
    const View view = view_of(direction);
    if (family == "walk") {
        check_picture_number(frame, 8, "walk frame");
        return draw_figure(walk_pose(view, frame));
    }
    if (family == "jump") {
        check_picture_number(frame, 7, "jump frame");
        return jump_picture(view, frame);
    }
    if (family == "stand") {
        return draw_figure(Pose{.view = view});
    }
    if (family == "punch") {
        check_picture_number(frame, 6, "punch frame");
        const double reach = PunchReach[static_cast<std::size_t>(frame - 1)];
        return draw_figure(Pose{.view = view, .bob = reach > 0.9 ? 1.0 : 0.0, .punch = reach});
    }
    throw std::invalid_argument("artgen: no player family " + std::string(family));
}

PixelBuffer player_front_picture() {
    return player_picture("stand", 2, 1);
}

} // namespace artgen
