// Punch hit: reach offset by facing, stone cracking, enemy push and damage.
#include "sim/punch_hit.h"

#include "base/wrap.h"
#include "sim/enemy_rect.h"
#include "sim/obstacles.h"
#include "state/game_codes.h"

namespace {

// Only the first ten slots of the stone and enemy tables are within reach.
constexpr int ReachSlots = 10;

void set_reach(GameState& s) {
    s.PunchDX = 0;
    s.PunchDY = 0;
    switch (s.Facing) {
    case FacingUp:
        s.PunchDY = -40;
        break;
    case FacingRight:
        s.PunchDX = 40;
        break;
    case FacingDown:
        s.PunchDY = 40;
        break;
    case FacingLeft:
        s.PunchDX = -40;
        break;
    default:
        break;
    }
}

// Breakable stones go one type on per punch, from StoneBreakable to
// StoneRubble.
void crack_stone(GameState& s, int i) {
    const std::int32_t t = s.StoneT[i];
    if ((t == StoneBreakable || t == StoneCracked || t == StoneHeap) &&
        touches_stone(s, i, wrap::add(s.PlayerX, s.PunchDX), wrap::add(s.PlayerY, s.PunchDY))) {
        s.StoneT[i] = t + 1;
    }
}

// Pushes the enemy 5 pixels away from the player on each axis where it lies
// beyond a line 5 pixels inside the body's edge, and takes a hit point, live
// or not.
void hit_enemy(GameState& s, const TDXImageList& Enemy, int i) {
    if (!enemy_meets(s, Enemy, i, moved(player_body(s), s.PunchDX, s.PunchDY))) {
        return;
    }
    if (s.EnemyX[i] >= wrap::add(s.PlayerX, 30)) {
        s.EnemyX[i] = wrap::add(s.EnemyX[i], 5);
    }
    if (wrap::add(s.EnemyX[i], enemy_width(s, Enemy, i)) <= wrap::add(s.PlayerX, 5)) {
        s.EnemyX[i] = wrap::sub(s.EnemyX[i], 5);
    }
    if (s.EnemyY[i] >= wrap::add(s.PlayerY, 63)) {
        s.EnemyY[i] = wrap::add(s.EnemyY[i], 5);
    }
    if (wrap::add(s.EnemyY[i], enemy_height(s, Enemy, i)) <= wrap::add(s.PlayerY, 45)) {
        s.EnemyY[i] = wrap::sub(s.EnemyY[i], 5);
    }
    s.EnemyE[i] = wrap::sub(s.EnemyE[i], 1);
}

} // namespace

void punch_hit(GameState& s, const TDXImageList& Enemy) {
    if (!s.Punching || s.ActionFrame != 3) {
        return;
    }
    set_reach(s);
    for (int i = 1; i <= ReachSlots; ++i) {
        crack_stone(s, i);
        hit_enemy(s, Enemy, i);
    }
}
