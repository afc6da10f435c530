// Camera, direction, animation counters, speed ramp and the player's step,
// and RevertPlayerStep.
#include "sim/player_motion.h"

#include "base/wrap.h"
#include "state/game_codes.h"

#include <array>

namespace {

// One numeric-keypad direction: its sign per axis and the facing it gives.
struct KeypadStep {
    std::int32_t dx;
    std::int32_t dy;
    std::int32_t facing;
};

// Indexed by MoveDir; diagonals take the vertical facing. Slots 0 and
// MoveNone are no step.
constexpr std::array<KeypadStep, 10> Keypad = {{
    {0, 0, 0},
    {-1, 1, FacingDown}, // MoveDownLeft
    {0, 1, FacingDown},  // MoveDown
    {1, 1, FacingDown},  // MoveDownRight
    {-1, 0, FacingLeft}, // MoveLeft
    {0, 0, 0},           // MoveNone
    {1, 0, FacingRight}, // MoveRight
    {-1, -1, FacingUp},  // MoveUpLeft
    {0, -1, FacingUp},   // MoveUp
    {1, -1, FacingUp},   // MoveUpRight
}};

// The step of `dir`, or nullptr when `dir` names no direction.
const KeypadStep* keypad_step(std::int32_t dir) {
    if (dir < MoveDownLeft || dir > MoveUpRight || dir == MoveNone) {
        return nullptr;
    }
    return &Keypad[static_cast<std::size_t>(dir)];
}

// Moves the player by `sign` times step `k`, `speed` pixels per axis.
void move_player(GameState& s, const KeypadStep& k, std::int32_t sign, std::int32_t speed) {
    s.PlayerX = wrap::add(s.PlayerX, wrap::mul(k.dx * sign, speed));
    s.PlayerY = wrap::add(s.PlayerY, wrap::mul(k.dy * sign, speed));
}

} // namespace

void camera_follow(GameState& s) {
    if (wrap::add(s.PlayerX, s.ScrollX) > 450) {
        s.ScrollX = wrap::sub(s.ScrollX, s.Speed);
    }
    if (wrap::add(s.PlayerX, s.ScrollX) < 150) {
        s.ScrollX = wrap::add(s.ScrollX, s.Speed);
    }
    if (wrap::add(s.PlayerY, s.ScrollY) > 300) {
        s.ScrollY = wrap::sub(s.ScrollY, s.Speed);
    }
    if (wrap::add(s.PlayerY, s.ScrollY) < 100) {
        s.ScrollY = wrap::add(s.ScrollY, s.Speed);
    }
}

void direction_choice(GameState& s) {
    // Each test that applies overwrites the one before.
    if (s.HeldRight) {
        s.MoveDir = s.HeldUp ? MoveUpRight : s.HeldDown ? MoveDownRight : MoveRight;
    }
    if (s.HeldLeft) {
        s.MoveDir = s.HeldUp ? MoveUpLeft : s.HeldDown ? MoveDownLeft : MoveLeft;
    }
    if (s.HeldUp) {
        s.MoveDir = s.HeldLeft ? MoveUpLeft : s.HeldRight ? MoveUpRight : MoveUp;
    }
    if (s.HeldDown) {
        s.MoveDir = s.HeldLeft ? MoveDownLeft : s.HeldRight ? MoveDownRight : MoveDown;
    }
}

void idle_test(GameState& s) {
    s.Idle = !(s.HeldRight || s.HeldLeft || s.HeldUp || s.HeldDown);
}

void base_animation_mode(GameState& s) {
    s.AnimMode = AnimWalk;
    if (s.Idle) {
        s.AnimMode = AnimStand;
    }
}

void speed_ramp(GameState& s) {
    s.RunTicks = wrap::add(s.RunTicks, 1);
    // The run reset comes later in the tick, so the first idle tick still
    // takes its speed from the running count.
    s.Speed = s.RunTicks > 10 ? 10 : 5;
}

void animation_counters(GameState& s) {
    s.WalkFrame = wrap::add(s.WalkFrame, 1);
    s.EnemyFrame = wrap::add(s.EnemyFrame, 1);
    if (s.EnemyFrame >= 6) {
        s.EnemyFrame = 1;
    }
    if (s.AnimMode == AnimWalk && s.WalkFrame >= 8) {
        s.WalkFrame = 1;
    }
    if (s.AnimMode == AnimStand) {
        s.WalkFrame = 1;
    }
}

void player_step(GameState& s) {
    if (s.Idle) {
        return;
    }
    if (const KeypadStep* k = keypad_step(s.MoveDir)) {
        move_player(s, *k, 1, s.Speed);
        s.Facing = k->facing;
    }
}

void run_reset(GameState& s) {
    if (s.Idle && !s.HeldJump) {
        s.RunTicks = 0;
    }
}

void RevertPlayerStep(GameState& s) {
    if (const KeypadStep* k = keypad_step(s.MoveDir)) {
        move_player(s, *k, -1, s.Speed);
    }
    if (!s.Jumping && !s.Punching) {
        s.AnimMode = AnimStand;
    }
    s.MoveDir = MoveNone;
}
