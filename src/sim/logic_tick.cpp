// The logic tick: its steps in their fixed order. The player moves
// before any blocking test, so a test that blocks takes back this tick's step.
#include "sim/logic_tick.h"

#include "sim/enemies.h"
#include "sim/player_actions.h"
#include "sim/player_collision.h"
#include "sim/player_motion.h"
#include "sim/punch_hit.h"

void run_logic_tick(const TickContext& c) {
    GameState& s = c.s;
    camera_follow(s);
    direction_choice(s);
    idle_test(s);
    base_animation_mode(s);
    action_start(s);
    jump_advance(s);
    punch_advance(s);
    speed_ramp(s);
    animation_counters(s);
    player_step(s);
    run_reset(s);
    player_stone_blocking(s);
    player_wall_blocking(s, c.Caption);
    enemy_obstacle_blocking(s);
    standing_on_stone_detection(s);
    punch_hit(s, c.Enemy);
    enemy_contact_damage(s, c.Enemy);
    enemy_chase(s, c.Enemy);
}
