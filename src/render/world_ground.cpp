// Ground: the wald ground tile at every point of the 40-pixel grid from
// world (0, 0), columns outermost, shifted by the camera.
#include "render/world_ground.h"

#include "base/wrap.h"
#include "engine/form_image_lists.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr int GroundItem = WaldGround;

// An opaque tile exactly one grid cell in size, on a grid that does not
// wrap, covers its 840 by 840 square seamlessly, each pixel from one tile
// only: every surface row there is the tile's row repeated. The first grid
// row of surface rows is built from the tile rows, each later row is a copy
// of the row one grid cell above.
// Returns false, drawing nothing, when the tiles could overlap or leave
// holes or the grid wraps; the tile-by-tile draw then gives the same.
bool draw_seamless_ground(const TPictureCollectionItem& tile, std::int32_t scroll_x,
                          std::int32_t scroll_y, PixelBuffer& surface) {
    const PixelBuffer* picture = tile.picture();
    constexpr long long Highest = std::numeric_limits<std::int32_t>::max();
    if (!tile.opaque() || tile.width() != GroundGrid || tile.height() != GroundGrid ||
        picture->width() != GroundGrid || picture->height() != GroundGrid ||
        scroll_x > Highest - (GroundSpan - GroundGrid) ||
        scroll_y > Highest - (GroundSpan - GroundGrid)) {
        return false;
    }
    const long long left = std::max<long long>(0, scroll_x);
    const long long right =
        std::min<long long>(surface.width(), static_cast<long long>(scroll_x) + GroundSpan);
    const long long top = std::max<long long>(0, scroll_y);
    const long long bottom =
        std::min<long long>(surface.height(), static_cast<long long>(scroll_y) + GroundSpan);
    if (left >= right || top >= bottom) {
        return true;
    }
    const int width = static_cast<int>(right - left);
    const int phase = static_cast<int>((left - scroll_x) % GroundGrid);
    const long long first_rows_end = std::min(bottom, top + GroundGrid);
    for (long long y = top; y < first_rows_end; ++y) {
        const Color* tile_row = picture->row(static_cast<int>((y - scroll_y) % GroundGrid));
        Color* out = surface.row(static_cast<int>(y)) + left;
        // One grid cell's worth starting at the phase, then the filled part
        // doubled until the row is full.
        const int head = std::min(GroundGrid - phase, width);
        std::memcpy(out, tile_row + phase, static_cast<std::size_t>(head) * sizeof(Color));
        const int tail = std::min(phase, width - head);
        std::memcpy(out + head, tile_row, static_cast<std::size_t>(tail) * sizeof(Color));
        for (int filled = head + tail; filled < width; filled *= 2) {
            const int n = std::min(filled, width - filled);
            std::memcpy(out + filled, out, static_cast<std::size_t>(n) * sizeof(Color));
        }
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * sizeof(Color);
    for (long long y = first_rows_end; y < bottom; ++y) {
        std::memcpy(surface.row(static_cast<int>(y)) + left,
                    surface.row(static_cast<int>(y - GroundGrid)) + left, bytes);
    }
    return true;
}

} // namespace

void draw_ground(const GameState& s, const TDXImageList& wald, PixelBuffer& surface) {
    const TPictureCollectionItem& tile = wald.item(GroundItem);
    if (draw_seamless_ground(tile, s.ScrollX, s.ScrollY, surface)) {
        return;
    }
    for (int c = 0; c < GroundTiles; ++c) {
        const std::int32_t x = wrap::add(c * GroundGrid, s.ScrollX);
        for (int r = 0; r < GroundTiles; ++r) {
            tile.draw(surface, x, wrap::add(r * GroundGrid, s.ScrollY), 0);
        }
    }
}
