// Enemy blocking, contact damage, the chase of enemy 1 and RevertEnemyStep.
#include "sim/enemies.h"

#include "base/wrap.h"
#include "sim/blocking_obstacles.h"
#include "sim/enemy_rect.h"
#include "sim/obstacles.h"
#include "sim/player_motion.h"
#include "state/game_codes.h"

namespace {

// The one enemy that chases, hurts the player and is taken back.
constexpr int Chaser = 1;

// Enemy 1 is the one RevertEnemyStep moves, so each of its tests, slot by
// slot, sees the position the take-backs before it left.
void block_chaser(GameState& s) {
    const std::int32_t& x = s.EnemyX[Chaser];
    const std::int32_t& y = s.EnemyY[Chaser];
    for (int i = IntTable::First; i <= IntTable::Last; ++i) {
        if (stone_type_blocks(s.StoneT[i], s) && touches_stone(s, i, x, y)) {
            RevertEnemyStep(s);
        }
    }
    for (int i = IntTable::First; i <= IntTable::Last; ++i) {
        if (s.WallT[i] != NoWall && touches_wall(s, i, x, y) &&
            side_code_blocks(s.WallT[i], wall_corner(s, i), x, y)) {
            RevertEnemyStep(s);
        }
    }
}

} // namespace

void enemy_obstacle_blocking(GameState& s) {
    // Nothing this step changes decides which obstacles block, and every
    // other enemy keeps its place, so its touches are simply counted.
    const BlockingObstacles o(s);
    for (int j = IntTable::First; j <= IntTable::Last; ++j) {
        if (s.EnemyE[j] <= 0) {
            continue;
        }
        if (j == Chaser) {
            block_chaser(s);
            continue;
        }
        for (int n = o.count_blocking(s.EnemyX[j], s.EnemyY[j]); n > 0; --n) {
            RevertEnemyStep(s);
        }
    }
}

void enemy_contact_damage(GameState& s, const TDXImageList& Enemy) {
    if (enemy_meets(s, Enemy, Chaser, player_body(s)) && s.EnemyE[Chaser] > 0) {
        s.Health = wrap::sub(s.Health, 1);
        RevertPlayerStep(s);
    }
}

void enemy_chase(GameState& s, const TDXImageList& Enemy) {
    const std::int32_t step = s.EnemyS[Chaser];
    std::int32_t& x = s.EnemyX[Chaser];
    std::int32_t& y = s.EnemyY[Chaser];
    s.EnemyWentLeft[Chaser] = false;
    s.EnemyWentRight[Chaser] = false;
    s.EnemyWentUp[Chaser] = false;
    s.EnemyWentDown[Chaser] = false;
    if (x >= wrap::add(s.PlayerX, 35)) {
        s.EnemyWentLeft[Chaser] = true;
        x = wrap::sub(x, step);
    }
    if (wrap::add(x, enemy_width(s, Enemy, Chaser)) <= s.PlayerX) {
        s.EnemyWentRight[Chaser] = true;
        x = wrap::add(x, step);
    }
    if (y >= wrap::add(s.PlayerY, 68)) {
        s.EnemyWentUp[Chaser] = true;
        y = wrap::sub(y, step);
    }
    if (wrap::add(y, enemy_height(s, Enemy, Chaser)) <= wrap::add(s.PlayerY, 40)) {
        s.EnemyWentDown[Chaser] = true;
        y = wrap::add(y, step);
    }
}

void RevertEnemyStep(GameState& s) {
    const std::int32_t step = s.EnemyS[Chaser];
    if (s.EnemyWentLeft[Chaser]) {
        s.EnemyX[Chaser] = wrap::add(s.EnemyX[Chaser], step);
    }
    if (s.EnemyWentRight[Chaser]) {
        s.EnemyX[Chaser] = wrap::sub(s.EnemyX[Chaser], step);
    }
    if (s.EnemyWentUp[Chaser]) {
        s.EnemyY[Chaser] = wrap::add(s.EnemyY[Chaser], step);
    }
    if (s.EnemyWentDown[Chaser]) {
        s.EnemyY[Chaser] = wrap::sub(s.EnemyY[Chaser], step);
    }
}
