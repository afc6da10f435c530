// Ground: wald item 1 at every point of the 40-pixel grid from world (0, 0),
// columns outermost, shifted by the camera.
#include "render/world_ground.h"

#include "state/wrap.h"

namespace {

constexpr int GroundItem = 1;
constexpr int GroundGrid = 40;
constexpr int GroundTiles = 21;

} // namespace

void draw_ground(const GameState& s, const TDXImageList& wald, PixelBuffer& surface) {
    const TPictureCollectionItem& tile = wald.item(GroundItem);
    for (int c = 0; c < GroundTiles; ++c) {
        const std::int32_t x = wrap::add(c * GroundGrid, s.ScrollX);
        for (int r = 0; r < GroundTiles; ++r) {
            tile.draw(surface, x, wrap::add(r * GroundGrid, s.ScrollY), 0);
        }
    }
}
