// Enemy sizes from the Enemy list, the player's body rectangle, and the
// rectangle meeting test, in 32-bit wrapping arithmetic.
#include "sim/enemy_rect.h"

#include "base/wrap.h"

std::int32_t enemy_width(const GameState& s, const TDXImageList& Enemy, int slot) {
    return Enemy.item(s.EnemyT[slot]).width();
}

std::int32_t enemy_height(const GameState& s, const TDXImageList& Enemy, int slot) {
    return Enemy.item(s.EnemyT[slot]).height();
}

WorldRect player_body(const GameState& s) {
    return {s.PlayerX, wrap::add(s.PlayerY, 40), wrap::add(s.PlayerX, 35),
            wrap::add(s.PlayerY, 68)};
}

WorldRect moved(WorldRect r, std::int32_t dx, std::int32_t dy) {
    return {wrap::add(r.left, dx), wrap::add(r.top, dy), wrap::add(r.right, dx),
            wrap::add(r.bottom, dy)};
}

bool enemy_meets(const GameState& s, const TDXImageList& Enemy, int slot, WorldRect r) {
    // The whole rectangle is formed before it is compared, so a bad type
    // raises whether or not the enemy is anywhere near.
    const WorldRect e{s.EnemyX[slot], s.EnemyY[slot],
                      wrap::add(s.EnemyX[slot], enemy_width(s, Enemy, slot)),
                      wrap::add(s.EnemyY[slot], enemy_height(s, Enemy, slot))};
    return e.left <= r.right && e.right >= r.left && e.top <= r.bottom && e.bottom >= r.top;
}
