// Stone box, wall box, stone types and side codes, in 32-bit wrapping
// arithmetic like every game-state comparison.
#include "sim/obstacles.h"

#include "base/wrap.h"
#include "state/game_codes.h"

namespace {

// Side bits: which of a wall's side conditions make it block.
constexpr std::int32_t LeftSide = 1;
constexpr std::int32_t RightSide = 2;
constexpr std::int32_t BottomSide = 4;
constexpr std::int32_t TopSide = 8;
// Needs no position condition: once the wall box is touched, this bit alone blocks.
constexpr std::int32_t WholeTile = 16;

} // namespace

// All four bounds are inclusive: with StoneBox, a mover at (100, 100) touches corners with x 65 to
// 135 and y 110 to 150. count_in_box applies the same bounds to its sorted obstacles, so the two
// must change together or enemy 1 and the other enemies would be blocked differently.
bool in_box(TouchBox box, TileCorner corner, std::int32_t x, std::int32_t y) {
    return corner.x <= wrap::add(x, box.reach) && corner.y <= wrap::add(y, box.bottom) &&
           corner.x >= wrap::sub(x, box.reach) && corner.y >= wrap::add(y, box.top);
}

bool in_stone_box(TileCorner stone, std::int32_t x, std::int32_t y) {
    return in_box(StoneBox, stone, x, y);
}

bool in_wall_box(TileCorner wall, std::int32_t x, std::int32_t y) {
    return in_box(WallBox, wall, x, y);
}

bool touches_stone(const GameState& s, int slot, std::int32_t x, std::int32_t y) {
    return in_stone_box(stone_corner(s, slot), x, y);
}

bool touches_wall(const GameState& s, int slot, std::int32_t x, std::int32_t y) {
    return in_wall_box(wall_corner(s, slot), x, y);
}

bool stone_type_blocks(std::int32_t type, const GameState& s) {
    switch (type) {
    case StoneHigh:
    case StoneBreakable:
    case StoneCracked:
        return true;
    case StoneLow:
    case StoneHeap:
        // OnStone still holds the previous tick's result here, because standing_on_stone_detection
        // runs after the blocking steps.
        return !s.Jumping && s.OnStone == 0;
    default:
        return false;
    }
}

std::int32_t wall_sides(std::int32_t code) {
    switch (code) {
    case WallBottomLeft:
        return LeftSide | BottomSide;
    case WallBottom:
        return BottomSide;
    case WallBottomRight:
        return RightSide | BottomSide;
    case WallLeft:
        return LeftSide;
    case WallWhole:
        return WholeTile;
    case WallRight:
        return RightSide;
    case WallTopLeft:
        return LeftSide | TopSide;
    case WallTop:
        return TopSide;
    case WallTopRight:
        return RightSide | TopSide;
    default:
        return 0;
    }
}

// The conditions are ORed, so a corner piece blocks when either of its sides does. The box is not
// tested here; callers do that first. For a mover at x 100, a WallLeft corner at x 80 is inside
// the wall box (70 to 130) but does not block, since 80 is below 90.
bool sides_block(std::int32_t sides, TileCorner wall, std::int32_t x, std::int32_t y) {
    return (sides & WholeTile) != 0 || ((sides & LeftSide) != 0 && wall.x >= wrap::sub(x, 10)) ||
           ((sides & RightSide) != 0 && wall.x <= wrap::add(x, 10)) ||
           ((sides & BottomSide) != 0 && wall.y <= wrap::add(y, 40)) ||
           ((sides & TopSide) != 0 && wall.y >= wrap::add(y, 35));
}

bool side_code_blocks(std::int32_t code, TileCorner wall, std::int32_t x, std::int32_t y) {
    return sides_block(wall_sides(code), wall, x, y);
}
