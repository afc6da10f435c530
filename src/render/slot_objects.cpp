// Slot loop: for slots 1 to 100 the stone, then the wall, then the live enemy,
// so an enemy covers lower slots' obstacles and is covered by higher ones'.
#include "render/slot_objects.h"

#include "platform/form_image_lists.h"
#include "state/game_codes.h"
#include "state/tile_grid.h"
#include "state/wrap.h"

namespace {

// Stone type 1 and wall picture 1 take the first slot of their series.
constexpr int FirstStoneItem = WaldFirstStone - 1;
constexpr int FirstWallItem = WaldFirstWall - 1;
constexpr int EnemyFramesPerType = 6;

} // namespace

void draw_slot_objects(const GameState& s, const TDXImageList& wald, const TDXImageList& Enemy,
                       PixelBuffer& surface) {
    for (int n = IntTable::First; n <= IntTable::Last; ++n) {
        if (s.StoneT[n] != NoStone) {
            const TileCorner c = stone_corner(s, n);
            wald.item(wrap::add(s.StoneT[n], FirstStoneItem))
                .draw(surface, wrap::add(c.x, s.ScrollX), wrap::add(c.y, s.ScrollY), 0);
        }
        // WallT only says whether the wall exists; WallG picks its picture.
        if (s.WallT[n] != NoWall) {
            const TileCorner c = wall_corner(s, n);
            wald.item(wrap::add(s.WallG[n], FirstWallItem))
                .draw(surface, wrap::add(c.x, s.ScrollX), wrap::add(c.y, s.ScrollY), 0);
        }
        if (s.EnemyE[n] > 0) {
            Enemy.item(wrap::sub(wrap::mul(s.EnemyT[n], EnemyFramesPerType), s.EnemyFrame))
                .draw(surface, wrap::add(s.EnemyX[n], s.ScrollX), wrap::add(s.EnemyY[n], s.ScrollY),
                      0);
        }
    }
}
