// Blocking stones and walls sorted by x. Every box bound is the mover's
// coordinate plus a constant in 32-bit wrapping arithmetic, compared as a
// signed number, so the corners a box accepts on one axis always form one
// range [low, high] (empty when the bounds wrapped past each other): a
// binary search finds its start.
#include "sim/blocking_obstacles.h"

#include "sim/obstacles.h"
#include "state/wrap.h"

#include <algorithm>

namespace {

// Side bits: which of a wall's side conditions make it block.
constexpr std::int32_t LeftSide = 1;
constexpr std::int32_t RightSide = 2;
constexpr std::int32_t BottomSide = 4;
constexpr std::int32_t TopSide = 8;
constexpr std::int32_t WholeTile = 16;

// The keypad layout of the side codes; 0 for codes that never block.
std::int32_t sides_of(std::int32_t code) {
    switch (code) {
    case 1:
        return LeftSide | BottomSide;
    case 2:
        return BottomSide;
    case 3:
        return RightSide | BottomSide;
    case 4:
        return LeftSide;
    case 5:
        return WholeTile;
    case 6:
        return RightSide;
    case 7:
        return LeftSide | TopSide;
    case 8:
        return TopSide;
    case 9:
        return RightSide | TopSide;
    default:
        return 0;
    }
}

using Obstacle = BlockingObstacles::Obstacle;

// A function object rather than a function, so that sorting and searching
// inline the comparison.
struct ByX {
    bool operator()(const Obstacle& a, const Obstacle& b) const { return a.x < b.x; }
};

// The first obstacle of a range sorted by x whose corner x is not below `low`.
const Obstacle* first_at_or_after(const Obstacle* begin, const Obstacle* end, std::int32_t low) {
    return std::lower_bound(begin, end, Obstacle{low, 0, 0}, ByX{});
}

bool wall_side_blocks(const Obstacle& w, std::int32_t x, std::int32_t y) {
    return (w.sides & WholeTile) != 0 || ((w.sides & LeftSide) != 0 && w.x >= wrap::sub(x, 10)) ||
           ((w.sides & RightSide) != 0 && w.x <= wrap::add(x, 10)) ||
           ((w.sides & BottomSide) != 0 && w.y <= wrap::add(y, 40)) ||
           ((w.sides & TopSide) != 0 && w.y >= wrap::add(y, 35));
}

} // namespace

BlockingObstacles::BlockingObstacles(const GameState& s) {
    for (int slot = IntTable::First; slot <= IntTable::Last; ++slot) {
        if (stone_type_blocks(s.StoneT[slot], s)) {
            const TileCorner c = stone_corner(s, slot);
            stones_[stone_count_++] = {c.x, c.y, 0};
        }
        const std::int32_t sides = sides_of(s.WallT[slot]);
        if (sides != 0) {
            const TileCorner c = wall_corner(s, slot);
            walls_[wall_count_++] = {c.x, c.y, sides};
        }
    }
    std::sort(stones_.begin(), stones_.begin() + stone_count_, ByX{});
    std::sort(walls_.begin(), walls_.begin() + wall_count_, ByX{});
}

int BlockingObstacles::count_blocking(std::int32_t x, std::int32_t y) const {
    int n = 0;
    // The stone box: corner x in [x - 35, x + 35], corner y in [y + 10, y + 50].
    const std::int32_t stone_high = wrap::add(x, 35);
    const std::int32_t stone_top = wrap::add(y, 10);
    const std::int32_t stone_bottom = wrap::add(y, 50);
    const Obstacle* const stones_end = stones_.data() + stone_count_;
    for (const Obstacle* o = first_at_or_after(stones_.data(), stones_end, wrap::sub(x, 35));
         o != stones_end && o->x <= stone_high; ++o) {
        n += o->y >= stone_top && o->y <= stone_bottom;
    }
    // The wall box: corner x in [x - 30, x + 30], corner y in [y + 5, y + 60].
    const std::int32_t wall_high = wrap::add(x, 30);
    const std::int32_t wall_top = wrap::add(y, 5);
    const std::int32_t wall_bottom = wrap::add(y, 60);
    const Obstacle* const walls_end = walls_.data() + wall_count_;
    for (const Obstacle* o = first_at_or_after(walls_.data(), walls_end, wrap::sub(x, 30));
         o != walls_end && o->x <= wall_high; ++o) {
        n += o->y >= wall_top && o->y <= wall_bottom && wall_side_blocks(*o, x, y);
    }
    return n;
}
