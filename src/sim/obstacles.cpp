// Stone box, wall box, stone types and side codes, in 32-bit wrapping
// arithmetic like every game-state comparison.
#include "sim/obstacles.h"

#include "state/wrap.h"

namespace {

constexpr std::int32_t TilePitch = 39;

bool left_side(TileCorner w, std::int32_t x) {
    return w.x >= wrap::sub(x, 10);
}

bool right_side(TileCorner w, std::int32_t x) {
    return w.x <= wrap::add(x, 10);
}

bool bottom_side(TileCorner w, std::int32_t y) {
    return w.y <= wrap::add(y, 40);
}

bool top_side(TileCorner w, std::int32_t y) {
    return w.y >= wrap::add(y, 35);
}

} // namespace

TileCorner stone_corner(const GameState& s, int slot) {
    return {wrap::mul(s.StoneX[slot], TilePitch), wrap::mul(s.StoneY[slot], TilePitch)};
}

TileCorner wall_corner(const GameState& s, int slot) {
    return {wrap::mul(s.WallX[slot], TilePitch), wrap::mul(s.WallY[slot], TilePitch)};
}

bool in_stone_box(TileCorner stone, std::int32_t x, std::int32_t y) {
    return stone.x <= wrap::add(x, 35) && stone.y <= wrap::add(y, 50) &&
           stone.x >= wrap::sub(x, 35) && stone.y >= wrap::add(y, 10);
}

bool in_wall_box(TileCorner wall, std::int32_t x, std::int32_t y) {
    return wall.x <= wrap::add(x, 30) && wall.y <= wrap::add(y, 60) && wall.x >= wrap::sub(x, 30) &&
           wall.y >= wrap::add(y, 5);
}

bool touches_stone(const GameState& s, int slot, std::int32_t x, std::int32_t y) {
    return in_stone_box(stone_corner(s, slot), x, y);
}

bool touches_wall(const GameState& s, int slot, std::int32_t x, std::int32_t y) {
    return in_wall_box(wall_corner(s, slot), x, y);
}

bool stone_type_blocks(std::int32_t type, const GameState& s) {
    switch (type) {
    case 1:
    case 3:
    case 4:
        return true;
    case 2:
    case 5:
        return !s.Jumping && s.OnStone == 0;
    default:
        return false;
    }
}

bool side_code_blocks(std::int32_t code, TileCorner wall, std::int32_t x, std::int32_t y) {
    // The side codes follow the numeric keypad: 8 top, 2 bottom, 4 left,
    // 6 right, the corners two sides, 5 the whole tile.
    switch (code) {
    case 1:
        return left_side(wall, x) || bottom_side(wall, y);
    case 2:
        return bottom_side(wall, y);
    case 3:
        return right_side(wall, x) || bottom_side(wall, y);
    case 4:
        return left_side(wall, x);
    case 5:
        return true;
    case 6:
        return right_side(wall, x);
    case 7:
        return left_side(wall, x) || top_side(wall, y);
    case 8:
        return top_side(wall, y);
    case 9:
        return right_side(wall, x) || top_side(wall, y);
    default:
        return false;
    }
}
