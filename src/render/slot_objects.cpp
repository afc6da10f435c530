// Slot loop: for slots 1 to 100 the stone, then the wall, then the live enemy,
// so an enemy covers lower slots' obstacles and is covered by higher ones'.
#include "render/slot_objects.h"

#include "base/wrap.h"
#include "engine/form_image_lists.h"
#include "state/game_codes.h"
#include "state/tile_grid.h"

namespace {

// Stone type 1 and wall picture 1 take the first slot of their series.
constexpr int FirstStoneItem = WaldFirstStone - 1;
constexpr int FirstWallItem = WaldFirstWall - 1;
constexpr int EnemyFramesPerType = EnemyLastFrame + 1;

} // namespace

std::int32_t stone_item(std::int32_t StoneT) {
    return wrap::add(StoneT, FirstStoneItem);
}

std::int32_t wall_item(std::int32_t WallG) {
    return wrap::add(WallG, FirstWallItem);
}

std::int32_t enemy_item(std::int32_t EnemyT, std::int32_t EnemyFrame) {
    return wrap::sub(wrap::mul(EnemyT, EnemyFramesPerType), EnemyFrame);
}

std::int32_t enemy_type_of_item(std::int32_t item) {
    return wrap::add(item, EnemyLastFrame) / EnemyFramesPerType;
}

void draw_stone(const GameState& s, int n, const TDXImageList& wald, PixelBuffer& surface) {
    if (s.StoneT[n] != NoStone) {
        const TileCorner c = stone_corner(s, n);
        wald.item(stone_item(s.StoneT[n]))
            .draw(surface, wrap::add(c.x, s.ScrollX), wrap::add(c.y, s.ScrollY), 0);
    }
}

void draw_wall(const GameState& s, int n, const TDXImageList& wald, PixelBuffer& surface) {
    // WallT only says whether the wall exists; WallG picks its picture.
    if (s.WallT[n] != NoWall) {
        const TileCorner c = wall_corner(s, n);
        wald.item(wall_item(s.WallG[n]))
            .draw(surface, wrap::add(c.x, s.ScrollX), wrap::add(c.y, s.ScrollY), 0);
    }
}

void draw_enemy(const GameState& s, int n, const TDXImageList& Enemy, PixelBuffer& surface) {
    if (s.EnemyE[n] > 0) {
        Enemy.item(enemy_item(s.EnemyT[n], s.EnemyFrame))
            .draw(surface, wrap::add(s.EnemyX[n], s.ScrollX), wrap::add(s.EnemyY[n], s.ScrollY), 0);
    }
}

void draw_slot_objects(const GameState& s, const TDXImageList& wald, const TDXImageList& Enemy,
                       PixelBuffer& surface) {
    for (int n = IntTable::First; n <= IntTable::Last; ++n) {
        draw_stone(s, n, wald, surface);
        draw_wall(s, n, wald, surface);
        draw_enemy(s, n, Enemy, surface);
    }
}
