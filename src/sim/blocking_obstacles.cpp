// Blocking stones and walls sorted by x. Every box bound is the mover's
// coordinate plus a constant in 32-bit wrapping arithmetic, compared as a
// signed number, so the corners a box accepts on one axis always form one
// range [low, high] (empty when the bounds wrapped past each other): a
// binary search finds its start.
#include "sim/blocking_obstacles.h"

#include "base/wrap.h"
#include "sim/obstacles.h"

#include <algorithm>

namespace {

using Obstacle = BlockingObstacles::Obstacle;

// A function object rather than a function, so that sorting and searching
// inline the comparison.
struct ByX {
    bool operator()(const Obstacle& a, const Obstacle& b) const { return a.x < b.x; }
};

// How many obstacles of the range [begin, end), sorted by x, lie in `box`
// around (x, y) and pass `blocks`.
template <class Blocks>
int count_in_box(const Obstacle* begin, const Obstacle* end, TouchBox box, std::int32_t x,
                 std::int32_t y, Blocks blocks) {
    const std::int32_t high = wrap::add(x, box.reach);
    const std::int32_t top = wrap::add(y, box.top);
    const std::int32_t bottom = wrap::add(y, box.bottom);
    int n = 0;
    for (const Obstacle* o =
             std::lower_bound(begin, end, Obstacle{wrap::sub(x, box.reach), 0, 0}, ByX{});
         o != end && o->x <= high; ++o) {
        n += o->y >= top && o->y <= bottom && blocks(*o);
    }
    return n;
}

} // namespace

BlockingObstacles::BlockingObstacles(const GameState& s) {
    for (int slot = IntTable::First; slot <= IntTable::Last; ++slot) {
        if (stone_type_blocks(s.StoneT[slot], s)) {
            const TileCorner c = stone_corner(s, slot);
            stones_[stone_count_++] = {c.x, c.y, 0};
        }
        const std::int32_t sides = wall_sides(s.WallT[slot]);
        if (sides != 0) {
            const TileCorner c = wall_corner(s, slot);
            walls_[wall_count_++] = {c.x, c.y, sides};
        }
    }
    std::sort(stones_.begin(), stones_.begin() + stone_count_, ByX{});
    std::sort(walls_.begin(), walls_.begin() + wall_count_, ByX{});
}

int BlockingObstacles::count_blocking(std::int32_t x, std::int32_t y) const {
    const int stones = count_in_box(stones_.data(), stones_.data() + stone_count_, StoneBox, x, y,
                                    [](const Obstacle&) { return true; });
    const int walls = count_in_box(walls_.data(), walls_.data() + wall_count_, WallBox, x, y,
                                   [x, y](const Obstacle& w) {
                                       return sides_block(w.sides, {w.x, w.y}, x, y);
                                   });
    return stones + walls;
}
