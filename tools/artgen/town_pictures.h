// The town's pictures: the player's shadow, the ground tile, the nine half
// tiles, the stones and the nine brick wall pieces.
#pragma once

#include "base/pixel_buffer.h"

namespace artgen {

// 40 by 24: a dark ellipse in its lower part, under the figure's feet.
PixelBuffer shadow_picture();
// 40 by 40 grass that tiles without seams; no pixel is key-coloured.
PixelBuffer ground_picture();
// Paving on the part of the tile that keypad digit n (1 to 9) names.
PixelBuffer half_tile_picture(int n);
// stone1 (a boulder) and stone2 (a low slab).
PixelBuffer stone_picture(int n);
// The breakable stone in stage n, 1 whole to 4 rubble.
PixelBuffer breakable_stone_picture(int n);
// 39 by 39 wall piece n: bricks along the tile's sides named by keypad
// digit n (8 top, 2 bottom, 4 left, 6 right, the corners, 5 all of it).
PixelBuffer brick_picture(int n);

} // namespace artgen
